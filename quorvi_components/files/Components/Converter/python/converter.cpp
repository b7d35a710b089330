#include "python/converter.hpp"

#include <span>

#include "common/host/class.hpp"
#include "common/host/converter.hpp"
#include "common/host/receiver.hpp"
#include "common/text.hpp"
#include "python/functions.hpp"

namespace weather {
namespace {

// Poll intervals, in milliseconds.
constexpr int kFirstPoll = 30'000;
constexpr int kNormalPoll = 62 * 60'000;  ///< just over the hour that makes the cache stale
constexpr int kPollWhileEmpty = 6'000;
constexpr int kPollWhileDownloading = 7'000;

/// The attributes that keep what `cargaDatos` gives, in its order. The gap is its download flag.
constexpr auto kForecastAttributes = std::to_array<const char*>({
    "lugar",        // the place
    "temperatura",  // the temperature
    "textohoy",     // today's text
    "textomanana",  // tomorrow's text
    "iconohoy",     // today's icon
    "iconomanana",  // tomorrow's icon
    "ahora",        // the current value
    nullptr,
    "tmin",  // today's minimum
    "tmax",  // today's maximum
});
constexpr std::size_t kDownloadFlag = 7;

/// The same for `cargaDatosExt`: the fields of an Outlook.
constexpr std::array kOutlookAttributes{"vent",     "humitat",   "dia3",       "tmax3",     "tmin3", "icon3",
                                        "icononow", "estadoman", "estadodia3", "estadohoy", "dia1"};

/// Every converter that exists, held weakly.
const host::Global<py::object> converters{"_converters"};

std::string pluginFolder(std::string_view name) {
    return text::fill("%s%s/", {kPluginFolder, name});
}

/// An error that left an output would end the GUI, so each falls back to showing nothing.
struct WeatherConverter : host::PollingConverter {
    using PollingConverter::PollingConverter;

    host::Attr<Type> type{self, "type"};
    host::Attr<bool> extended{self, "extended"};             ///< wants the long form
    host::Attr<bool> extended2{self, "extended2"};           ///< shows a part of the Outlook
    host::Attr<int> intervalo{self, "intervalo"};            ///< the poll interval while all is well
    host::Attr<std::string> rutapngacu{self, "rutapngacu"};  ///< the folder of the user's icon set
    host::Attr<std::string> rutaimagen{self, "rutaimagen"};  ///< the folder for icons that the set lacks
    host::Attr<std::string> rutapng{self, "rutapng"};        ///< the folder of the default icon
    host::Attr<std::string> lugar{self, "lugar"};            ///< the place

    void init(py::handle typeString) {
        initConverter(typeString);
        poll_enabled = true;
        store(kForecastAttributes, toTuple(Forecast()));
        store(kOutlookAttributes, toTuple(Outlook()));
        rutaimagen = pluginFolder("wheathericons");
        rutapng = pluginFolder("zelwheatherIcons");
        rutapngacu = host::attemptOr("", [] {
            return call<bool>("hayPlugin") ? pluginFolder("icons/" + host::textOf(option("icons"))) : "";
        });

        const auto& choice = choiceOf(textOrEmpty(typeString));
        type = choice.type;
        extended = (choice.flags & Choice::kLongForm) != 0;
        extended2 = (choice.flags & Choice::kOutlook) != 0;
        intervalo = kNormalPoll;
        poll_interval = kFirstPoll;
        converters.get().attr("add")(self);
    }

    bool getBoolean() {
        return host::attemptOr(
            false, [&] { return call<bool>("hayPlugin") && hasForecast() != (*type == Type::WFNOEXIST); });
    }

    py::str getText() {
        host::attempt([] { download().reap(); });
        if (!hasService() || !host::attemptOr(false, [] { return call<bool>("hayPlugin"); }))
            return {};

        const auto answer = host::attemptOr("", [&] {
            if (!call<bool>("haywheather"))
                return std::string();
            load();
            return compose(outputOf(type));
        });
        if (answer.empty() || answer == " ")  // "LugarGrados" has its blank even without a forecast
            poll_interval = kPollWhileEmpty;
        return host::shown(answer);
    }

    void changed(const py::object& what) {
        if (!concernsOnlyOthers(what, self.attr("type")))
            passOn(what);
    }

private:
    bool hasForecast() {
        if (!hasService())
            return false;
        const bool wanted = call<bool>("haywheather");
        const bool cached = wanted && call<bool>("hayinfowheather");
        poll_interval = wanted && !cached ? kPollWhileEmpty : *intervalo;
        return cached;
    }

    bool showsTomorrowsRange() const {
        const auto form = outputOf(type).form;
        return form == Form::TomorrowMaximum || form == Form::TomorrowMinimum;
    }

    void store(std::span<const char* const> attributes, const py::tuple& values) {
        for (std::size_t index = 0; index < attributes.size(); ++index) {
            if (attributes[index] != nullptr)
                self.attr(attributes[index]) = values[index];
        }
    }

    /// Renews the attributes, and decides when to look again.
    void load() {
        const bool downloads = *type == Type::WFTEMP;
        if (downloads)
            modificando = false;
        poll_interval = modificando ? kPollWhileDownloading : *intervalo;

        if (extended2) {
            if (!showsTomorrowsRange())  // which compose() reads from the forecast: the outlook would go
                                         // unread
                store(kOutlookAttributes, call("cargaDatosExt", *type, *extended));
            return;
        }
        const bool hadCache = hayinfowheather();
        const py::tuple values = call("cargaDatos", *type, *extended);
        store(kForecastAttributes, values);
        if (hadCache && !hayinfowheather())  // it has aged out
            wakeAll();
        if (!host::truthy(values[kDownloadFlag]))
            return;
        poll_interval = kPollWhileDownloading;
        if (downloads) {
            modificando = true;
            wakeAll();
        }
    }

    /// A converter that looked just before this one would otherwise sleep through the news for an hour.
    static void wakeAll() {
        for (const auto object : *converters) {
            const WeatherConverter other(object);
            if (other.poll_interval > kPollWhileDownloading && other.hasService())
                other.poll_interval = kPollWhileDownloading;
        }
    }

    std::string compose(const Output& output) {
        auto value = output.attribute != nullptr ? textOrEmpty(self.attr(output.attribute)) : "";
        switch (output.form) {
            case Form::Nothing:
            case Form::Plain: break;
            case Form::WithoutBlanks: return text::replaceAll(value, " ", "");
            case Form::Stacked: return stacked(value);
            case Form::SecondLineStacked: return stacked(text::between(value, "\n", ""));
            case Form::AfterPlace: return afterPlace(value);
            case Form::Icon:
            case Form::CurrentIcon: return value.empty() ? "" : iconPath(value, output.form);
            // The Outlook has no room for these two.
            case Form::TomorrowMaximum: return cachedForecast(py::bool_(false)).tomorrowMaximum;
            case Form::TomorrowMinimum: return cachedForecast(py::bool_(false)).tomorrowMinimum;
        }
        return value;
    }

    std::string afterPlace(std::string_view range) {
        lugar = shortened(*lugar);
        return *lugar + " " + compact(range);
    }

    static std::string nameInIconSet(const std::string& name, Form form) {
        if (chosenService() != Service::Aemet)
            return text::replaceAll(name, ".jpg", "-fs8.png");
        return form == Form::CurrentIcon ? call<std::string>("devgificono", name) : name;
    }

    std::string iconPath(const std::string& name, Form form) const {
        for (const auto& path : {*rutapngacu + nameInIconSet(name, form), *rutaimagen + name}) {
            if (host::fileExists(path))
                return path;
        }
        return *rutapng + "0-fs8.png";
    }
};

}  // namespace

void defineConverter(host::Module& module) {
    converters = host::from("weakref", "WeakSet")();

    host::Class<WeatherConverter> converter(
        module, "wheaterZel",
        {WeatherConverter::pollBase(), WeatherConverter::base(), host::from("builtins", "object")});
    for (const auto& output : kOutputs)
        converter.set(output.constant, output.type);
    converter.init(&WeatherConverter::init, "type"_a)
        .def("getBoolean", &WeatherConverter::getBoolean)
        .set("boolean", host::cachedOutput(converter.type(), "getBoolean"))
        .def("getText", &WeatherConverter::getText)
        .set("text", host::cachedOutput(converter.type(), "getText"))
        .def("changed", &WeatherConverter::changed, "what"_a);
}

}  // namespace weather
