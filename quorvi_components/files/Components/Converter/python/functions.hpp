#pragma once

#include "common/host/function.hpp"
#include "weather/download.hpp"
#include "weather/forecast.hpp"
#include "weather/service.hpp"
#include "weather/types.hpp"

/// The module's functions, as the interpreter sees them: thin shells around the logic in weather/.
namespace weather {

using host::call;

/// For a parameter that takes any object, and finds nothing in one that is not text.
inline std::string textOrEmpty(py::handle object) {
    return py::isinstance<py::str>(object) ? host::textOf(object) : "";
}

// settings.cpp: the weather plugin's settings, read anew at each call

inline constexpr char kPluginFolder[] = "/usr/lib/enigma2/python/Plugins/Extensions/zelWeather/";

/// The GUI's language as MSN weather wants it, such as "es-ES".
inline const host::Global<py::object> weather_location{"weather_location"};

/// The value of one of the plugin's settings.
py::object option(const char* name);
/// The value of a field of the first entry in one of its lists.
py::object firstEntry(const char* list, const char* field);
Service chosenService();
bool inFahrenheit();
std::string cachePath();

/// The chosen service's number; 0 when it can't be read.
py::object devtipo();
/// The name of its cache file.
std::string_view devarchivo();
/// The chosen place: (place, language, country, None), with None for what is not set.
py::tuple devwheather();
/// Whether the weather plugin is installed.
bool hayPlugin();
/// Whether the weather is switched on and a place is set.
bool haywheather();
/// Whether the cache file exists.
bool hayinfowheather();
/// The unit, as "ºC" or "ºF".
std::string pongrados();
/// The unit's letter.
std::string_view pongrados2();

// loading.cpp: from the network to the cache, and from there to a converter

/// Gives the module its download, which is stopped when the module goes.
void createDownload(host::Module& module);
Download& download();

/// Whether the internet has been found.
bool hayinet();
/// Starts a download, unless one is pending. `etipo` is the number of the debug log. Never fails.
void devxml(py::handle etipo);
/// Installs a finished download as the cache. Never fails.
void chequeanuevo(py::handle etipo);
/// Whether the cache is stale.
bool sinovalido(py::handle xtipo);
/// Loads the ten values of the forecast for a converter of type `tipo`, and keeps the cache fresh.
py::tuple cargaDatos(py::handle tipo, py::handle extendido);
/// Loads the Outlook.
py::tuple cargaDatosExt(py::handle tipo, py::handle extendido);

// readers.cpp: a document as eleven texts. `xmlstring` is a root element, or the extract of Foreca's page.

template <class Record>
py::tuple toTuple(const Record& record) {
    py::list texts;
    for (const auto* field : fieldsOf(record))
        texts.append(*field);
    return {texts};
}

/// What `devinfowheather` gives.
Forecast cachedForecast(py::handle extendido);

/// The Forecast and the Outlook in the chosen service's cache; empty texts on any failure.
py::object devinfowheather(py::handle extendido);
py::object devinfowheatherExt(py::handle extendido);
/// AEMET's Forecast, which fails only without a readable hourly document, and its Outlook, which may fail.
py::tuple devinfoaem(py::handle xmlstring, host::Flag extendido);
py::tuple devinfoaemExt(py::handle xmlstring);
/// Foreca's Forecast and Outlook; empty texts on any failure.
py::tuple devinfofore(py::handle xmlstring, host::Flag extendido);
py::tuple devinfoforeExt(py::handle xmlstring, host::Flag extendido);
/// MSN weather's Forecast and Outlook; empty texts on any failure.
py::tuple devinfoopenw(py::handle xmlstring, py::handle extendido);
py::tuple devinfoopenwExt(py::handle xmlstring);

// lookups.cpp: icons and small texts

/// The icon for the chosen service's description of the sky, or the thermometer for `temperatura`.
std::string gesImagen(py::handle xmlstring, py::handle mirarnoche, const py::object& temperatura);
/// The icon for the chosen service's sky code.
std::string getImagen(py::handle codigo, py::handle mirarnoche);
/// The icon for a GIF name; with `actual`, for this time of day.
std::string devgificono(py::handle imagen, host::Flag actual);
/// The night's number for an icon number.
py::object equivnoche(const py::object& imagen);

/// The text after the tag that holds `etiqueta`; with `cortar`, only the value after its colon.
std::string devHtml(py::handle cadena, py::handle etiqueta, host::Flag cortar);
/// The file name of the first picture after `etiqueta`.
std::string devImagen(py::handle cadena, py::handle etiqueta);
/// The content of the first element `tag`.
std::string devXml(py::handle cadena, std::string_view tag);
/// A blank in place of None.
py::object dataNone(const py::object& string);
/// The Spanish name for an abbreviated weekday.
std::string devsem(std::string_view dia);
/// Day, month and time of a `struct_time`, or of now.
std::string devfecha(const py::object& lafecha, std::string_view sepa);
/// Appends the date and `loque` to the debug log number `etipo`.
void pondebug(py::handle loque, py::handle etipo);

}  // namespace weather
