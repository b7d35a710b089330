/*
 * Answers questions about the weather settings: which service is chosen, whether it has a place,
 * where its cache lies and which unit applies. Several functions reach one another by name through
 * call instead of directly. The choice of service steers the place, country and language as well
 * as the cache's file name. No answer is stored here, so each question goes back to the settings.
 */
#include "common/host/receiver.hpp"
#include "python/functions.hpp"
#include "weather/cache.hpp"

namespace weather {
namespace {

py::object pluginSettings() {
    return host::setting("plugins.zelWeatherPlugin");
}

py::object msnSearch() {
    return host::setting("plugins.zelweathermsn.city").attr("value");
}

bool hasForecaPlace() {
    return option("foreentriescount") >= py::int_(1);
}

// An unknown service is judged by Foreca's entries, as in devwheather. firstEntry takes index 0,
// so an empty list raises a Python error, for which haywheather has the fallback false.
bool hasPlace() {
    switch (chosenService()) {
        case Service::Aemet: return host::truthy(firstEntry("aemetEntries", "city"));
        case Service::Msn: return host::truthy(msnSearch());
        default: return hasForecaPlace();
    }
}

bool switchedOn() {
    return host::attemptOr(true, [] { return host::truthy(host::setting("misc.tarvoinfobarmeteo.value")); });
}

}  // namespace

py::object option(const char* name) {
    return pluginSettings().attr(name).attr("value");
}

py::object firstEntry(const char* list, const char* field) {
    return pluginSettings().attr(list)[py::int_(0)].attr(field).attr("value");
}

Service chosenService() {
    // The comparison is between Python objects, so a setting that equals none of the three
    // services ends as Unknown instead of failing in a cast.
    const auto number = call("devtipo");
    for (const auto service : {Service::Aemet, Service::Foreca, Service::Msn}) {
        if (number.equal(py::cast(service)))
            return service;
    }
    return Service::Unknown;
}

bool inFahrenheit() {
    return host::textOf(option("metric")) == "f";
}

std::string cachePath() {
    return cache::kFolder + call<std::string>("devarchivo");
}

py::object devtipo() {
    return host::attemptOr(py::cast(Service::Aemet), [] { return option("default"); });
}

std::string_view devarchivo() {
    return cache::nameFor(chosenService());
}

py::tuple devwheather() {
    py::object place = py::none();
    py::object language = py::none();
    py::object country = py::none();
    // The three names are captured by reference, so a lookup that fails halfway leaves what was
    // already assigned: with a Foreca city but an unreadable country, the tuple still holds the
    // city.
    host::attempt([&] {
        const auto service = chosenService();
        if (service == Service::Aemet) {
            if (const auto code = firstEntry("aemetEntries", "ncity"); host::truthy(code))
                place = code;
        } else if (service == Service::Msn) {
            if (const auto search = msnSearch(); host::truthy(search)) {
                place = search;
                country = *weather_location;
            }
        } else if (hasForecaPlace()) {
            place = firstEntry("foreEntries", "city");
            country = firstEntry("foreEntries", "pais");
            language = firstEntry("foreEntries", "dominio");
        }
    });
    return py::make_tuple(place, language, country, py::none());
}

bool hayPlugin() {
    const std::string folder = kPluginFolder;
    return host::fileExists(folder + "plugin.so") || host::fileExists(folder + "plugin.py");
}

bool haywheather() {
    return call<bool>("hayPlugin") && switchedOn() && host::attemptOr(false, hasPlace);
}

bool hayinfowheather() {
    return host::fileExists(cachePath());
}

std::string pongrados() {
    return std::string(kDegree).append(pongrados2());
}

std::string_view pongrados2() {
    return inFahrenheit() ? "F" : "C";
}

}  // namespace weather
