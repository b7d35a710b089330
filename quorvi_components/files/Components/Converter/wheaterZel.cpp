// The weather converter: gives skins the forecast of the service that is chosen in the weather plugin.

#include "common/host/catalogue.hpp"
#include "common/host/receiver.hpp"
#include "common/host/text_functions.hpp"
#include "common/text.hpp"
#include "python/converter.hpp"
#include "python/functions.hpp"

namespace {

using namespace weather;

void defineFunctions(host::Module& module) {
    module.def("devtipo", devtipo)
        .def("devarchivo", devarchivo)
        .def("devwheather", devwheather)
        .def("hayPlugin", hayPlugin)
        .def("haywheather", haywheather)
        .def("hayinfowheather", hayinfowheather)
        .def("pongrados", pongrados)
        .def("pongrados2", pongrados2);

    module.def("hayinet", hayinet)
        .def("devxml", devxml, "etipo"_a = 0)
        .def("chequeanuevo", chequeanuevo, "etipo"_a)
        .def("sinovalido", sinovalido, "xtipo"_a = 0)
        .def("cargaDatos", cargaDatos, "tipo"_a = 1, "extendido"_a = false)
        .def("cargaDatosExt", cargaDatosExt, "tipo"_a = 1, "extendido"_a = false);

    module.def("devinfowheather", devinfowheather, "extendido"_a)
        .def("devinfowheatherExt", devinfowheatherExt, "extendido"_a)
        .def("devinfoaem", devinfoaem, "xmlstring"_a, "extendido"_a)
        .def("devinfoaemExt", devinfoaemExt, "xmlstring"_a)
        .def("devinfofore", devinfofore, "xmlstring"_a, "extendido"_a)
        .def("devinfoforeExt", devinfoforeExt, "xmlstring"_a, "extendido"_a)
        .def("devinfoopenw", devinfoopenw, "xmlstring"_a, "extendido"_a)
        .def("devinfoopenwExt", devinfoopenwExt, "xmlstring"_a);

    module.def("gesImagen", gesImagen, "xmlstring"_a, "mirarnoche"_a = false, "temperatura"_a = py::none())
        .def("getImagen", getImagen, "codigo"_a, "mirarnoche"_a = false)
        .def("devgificono", devgificono, "imagen"_a, "actual"_a = false)
        .def("equivnoche", equivnoche, "imagen"_a)
        .def("devHtml", devHtml, "cadena"_a, "etiqueta"_a, "cortar"_a = false)
        .def("devImagen", devImagen, "cadena"_a, "etiqueta"_a)
        .def("devXml", devXml, "cadena"_a, "tag"_a)
        .def("dataNone", dataNone, "string"_a)
        .def("devsem", devsem, "dia"_a)
        .def("devfecha", devfecha, "lafecha"_a = py::none(), "sepa"_a = "-")
        .def("pondebug", pondebug, "loque"_a, "etipo"_a = 0);
    host::defineDevStrTm(module);
}

void setUp(host::Module& module) {
    module.bind({
        {"Components.config", {"config"}},
        {"Components.Converter.Converter", {"Converter"}},
        {"Components.Element", {"cached"}},
        {"Components.Converter.Poll", {"Poll"}},
        {"Components.Language", {"language"}},
        {"Tools.Directories", {"resolveFilename", "SCOPE_PLUGINS", "SCOPE_LANGUAGE", "fileExists"}},
    });
    host::useCatalogue(module, "zelWeather", "Extensions/zelWeather/locale/");

    modificando = false;
    weather_location =
        host::toPython(text::replaceAll(host::textOf(host::setting("osd.language.value")), "_", "-"));
    createDownload(module);

    defineFunctions(module);
    defineConverter(module);
}

}  // namespace

QUORVI_MODULE(wheaterZel, setUp)
