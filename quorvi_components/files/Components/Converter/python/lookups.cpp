/*
 * Finds icons and formats small texts, mostly by handing plain text to the logic in weather/. For
 * an icon, `gesImagen` reduces its input to a temperature or a sky code, and passes a code on to
 * `getImagen`, which adds the current hour.
 */
#include "common/text.hpp"
#include "python/functions.hpp"
#include "weather/clock.hpp"
#include "weather/foreca.hpp"
#include "weather/icons.hpp"
#include "weather/log.hpp"
#include "weather/markup.hpp"

namespace weather {

std::string gesImagen(py::handle xmlstring, py::handle mirarnoche, const py::object& temperatura) {
    // A temperature takes precedence over the sky text. It passes through Python's `int`, so the
    // text "21" becomes 21.0, while the text "21.5" raises an error.
    if (!temperatura.is_none())
        return icons::ofTemperature(py::float_(py::int_(temperatura)));
    if (chosenService() == Service::Foreca)
        return call<std::string>("getImagen", foreca::symbolIn(textOrEmpty(xmlstring)), mirarnoche);
    return call<std::string>("getImagen", py::str(xmlstring));
}

std::string getImagen(py::handle codigo, py::handle /*mirarnoche*/) {
    return icons::ofCode(chosenService(), textOrEmpty(codigo), Moment::now().hour);
}

std::string devgificono(py::handle imagen, host::Flag actual) {
    return icons::ofGif(textOrEmpty(imagen), actual ? std::optional(Moment::now().hour) : std::nullopt);
}

py::object equivnoche(const py::object& imagen) {
    const auto night = icons::atNight(textOrEmpty(imagen));
    // An icon without a night number comes back unchanged, so the result can be used without a
    // check.
    return night ? host::toPython(*night) : imagen;
}

std::string devHtml(py::handle cadena, py::handle etiqueta, host::Flag cortar) {
    return markup::textAfter(textOrEmpty(cadena), textOrEmpty(etiqueta), cortar);
}

std::string devImagen(py::handle cadena, py::handle etiqueta) {
    // The result becomes a string of its own within this expression, because the temporary texts
    // from `textOrEmpty` end with it.
    return std::string(markup::pictureAfter(textOrEmpty(cadena), textOrEmpty(etiqueta)));
}

std::string devXml(py::handle cadena, std::string_view tag) {
    return std::string(markup::contentOf(textOrEmpty(cadena), tag));
}

py::object dataNone(const py::object& string) {
    return string.is_none() ? py::str(" ") : string;
}

std::string devsem(std::string_view dia) {
    if (host::textOf(firstEntry("Entries", "language")) == "es") {
        for (const auto name : kSpanishWeekdays) {
            // Only the name is lowercased, so `dia` must come in lower case: "lun" gives "Lunes",
            // but "Lun" falls through to "LUN".
            if (host::lower(text::head(name, 3)) == dia)
                return std::string(name);
        }
    }
    return host::upper(dia);
}

std::string devfecha(const py::object& lafecha, std::string_view sepa) {
    const auto moment = lafecha.is_none() ? host::from("time", "localtime")() : lafecha;
    const auto part = [&](const char* format) {
        return host::textOf(host::from("time", "strftime")(format, moment));
    };
    // The separator also stands before the time: with "/", 5 March at 14:30 gives "05/03/14:30".
    return text::join(std::array{part("%d"), part("%m"), part("%H:%M")}, sepa);
}

void pondebug(py::handle loque, py::handle etipo) {
    const DebugLog log(host::textOf(etipo));
    // The date goes out before the message is checked, so a call with something other than text
    // still logs its date, then raises.
    log.writeDate();
    if (!py::isinstance<py::str>(loque))
        throw py::type_error("the message must be text");
    log.writeMessage(host::textOf(loque));
}

}  // namespace weather
