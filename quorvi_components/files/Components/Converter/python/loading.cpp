/*
 * Fetches the weather into the cache and loads it from there for a converter. `devxml` only starts
 * a download, a later `chequeanuevo` installs what has arrived, and `cargaDatos` ties both to the
 * reading of the cache. They share one Download, kept in a module attribute, and reach the other
 * steps by name through `call`.
 */
#include "common/host/receiver.hpp"
#include "common/text.hpp"
#include "python/capsule.hpp"
#include "python/functions.hpp"
#include "weather/cache.hpp"

namespace weather {
namespace {

// Names both the module attribute and the capsule; `unwrap` compares the latter before it hands
// out the pointer.
constexpr char kDownload[] = "_download";

/// The address that was asked for, if a download did start.
std::optional<std::string> startDownload() {
    if (!call<bool>("haywheather"))
        return std::nullopt;
    const auto forecaSite = host::textOf(host::from("Plugins.Extensions.zelWeather.plugin", "URLFORECA"));
    if (!call<bool>("hayinet"))
        return std::nullopt;
    const py::tuple location = call("devwheather");
    // A file at `kFile` counts as a pending download, so no second one starts beside it.
    if (!host::truthy(location[0]) || host::fileExists(Download::kFile))
        return std::nullopt;

    const auto place = host::textOf(location[0]);
    const auto language = host::textOf(location[1]);
    const auto country = host::textOf(location[2]);
    download().discard();
    switch (chosenService()) {
        case Service::Aemet: return download().fetchAemet(place);
        case Service::Msn: return download().startMsn(place, country, host::textOf(option("metric")));
        default: return download().startForeca(forecaSite, country, place, language, inFahrenheit());
    }
}

py::tuple loaded(const Forecast& forecast, const Summary& summary, bool downloading) {
    // The order is that of `kForecastAttributes`, with the flag at index 7 (`kDownloadFlag`); the
    // two must change together.
    return py::make_tuple(text::before(forecast.place, ","), forecast.temperature, summary.today,
                          summary.tomorrow, forecast.icon, forecast.tomorrowIcon, forecast.current,
                          downloading, forecast.minimum, forecast.maximum);
}

}  // namespace

void createDownload(host::Module& module) {
    module.attr(kDownload) = wrap(Download(), kDownload);
}

Download& download() {
    auto* const found = unwrap<Download>(host::global(kDownload), kDownload);
    if (found == nullptr)
        throw py::type_error("the module's download has been replaced");
    return *found;
}

bool hayinet() {
    return host::attemptOr(false, internetFound);
}

void devxml(py::handle etipo) {
    host::attempt([&] {
        if (const auto address = startDownload())
            call("pondebug", "devxml url:" + *address, etipo);
    });
}

void chequeanuevo(py::handle /*etipo*/) {
    host::attempt([] {
        if (const auto document = download().collect())
            cache::install(chosenService(), cachePath(), *document,
                           [] { return call<std::string>("pongrados"); });
    });
}

bool sinovalido(py::handle /*xtipo*/) {
    return cache::expire(chosenService(), cachePath());
}

py::tuple cargaDatos(py::handle tipo, py::handle extendido) {
    if (!call<bool>("haywheather"))
        return loaded({}, {}, false);

    const bool downloads = tipo.equal(py::cast(Type::WFTEMP));
    if (!call<bool>("hayinfowheather")) {
        // A document installed here is not read until the next call. The texts stay empty for now,
        // so the converter looks again after six seconds.
        call("chequeanuevo", tipo);
        if (downloads)
            call("devxml", tipo);
        return loaded({}, {}, false);
    }

    // `sinovalido` stands first so that it runs for every type, as it can retire the cache; only
    // the temperature converter goes on to ask for a new document.
    const bool refresh = call<bool>("sinovalido", tipo) && downloads;
    call("chequeanuevo", tipo);
    const auto forecast = cachedForecast(extendido);
    const auto summary = summarise(forecast, host::truthy(extendido));
    if (refresh)
        call("devxml", tipo);
    // The flag tells that a refresh was asked for, not that one began, since `devxml` reports no
    // failure.
    return loaded(forecast, summary, refresh);
}

py::tuple cargaDatosExt(py::handle /*tipo*/, py::handle extendido) {
    if (call<bool>("haywheather") && call<bool>("hayinfowheather"))
        return call("devinfowheatherExt", extendido);
    return toTuple(Outlook());
}

}  // namespace weather
