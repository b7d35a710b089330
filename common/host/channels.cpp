#include "common/host/channels.hpp"

namespace host {
namespace {

py::object converter() {
    return from("Tools.Transponder", "ConvertToHumanReadable");
}

py::object serviceCentre() {
    return from("enigma", "eServiceCenter").attr("getInstance")();
}

py::object wrapped(py::handle reference) {
    return from("ServiceReference", "ServiceReference")(reference);
}

/// Asks `source` for what it has. Files and streams, for instance, have no frontend.
Service describe(py::object reference, py::handle source) {
    const auto ask = [&](const char* method) {
        return attemptOr(py::none(), [&]() -> py::object { return source.attr(method)(); });
    };
    return {std::move(reference), ask("info"), ask("frontendInfo")};
}

}  // namespace

py::object serviceKey(const char* name) {
    return from("enigma", "iServiceInformation").attr(name);
}

TuningData TuningData::readable() const {
    return TuningData(converter()(data_));
}

void TuningData::requireConverter() {
    converter();
}

std::vector<std::pair<std::string, std::string>> TuningData::texts() const {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [key, item] : py::dict(data_)) {
        if (!item.is_none())
            pairs.emplace_back(textOf(key), textOf(item));
    }
    return pairs;
}

void ServiceInfo::require() const {
    info_.attr("getName")();
}

int ServiceInfo::number(const char* key) const {
    return info_.attr("getInfo")(serviceKey(key)).cast<int>();
}

py::object ServiceInfo::value(py::handle key) const {
    constexpr int kNotAvailable = -1;
    constexpr int kIsText = -2;

    if (!exists())
        return py::str();
    const py::object answer = info_.attr("getInfo")(key);
    if (answer.equal(py::int_(kIsText)))
        return info_.attr("getInfoString")(key);
    return answer.equal(py::int_(kNotAvailable)) ? toPython("N/A") : answer;
}

std::optional<int> ServiceInfo::orbitalPosition() const {
    const py::object answer = info_.attr("getInfoObject")(serviceKey("sTransponderData"));
    if (answer.is_none() || py::isinstance<py::float_>(answer))
        return std::nullopt;

    const TuningData transponder(answer);
    const auto type = textOf(transponder.valueOrNone("tuner_type"));
    if (type != "DVB-S" && type != "DVB-S2")
        return std::nullopt;
    return py::int_(transponder.value("orbital_position")).cast<int>();
}

std::int64_t Frontend::percent(const char* reading) const {
    constexpr std::int64_t kFullScale = 65536;
    const auto raw = frontend_.attr("getFrontendStatus")().attr("get")(reading).cast<std::int64_t>();
    return raw * 100 / kFullScale;
}

TuningData Frontend::tuning() const {
    return TuningData(truthy(frontend_) ? frontend_.attr("getAll")(true) : frontend_);
}

TuningData ServiceEntry::transponder() const {
    return TuningData(info_.attr("getInfoObject")(reference_, serviceKey("sTransponderData")));
}

std::string Reference::text() const {
    return reference_.attr("toString")().cast<std::string>();
}

std::string Reference::name() const {
    return wrapped(reference_).attr("getServiceName")().cast<std::string>();
}

bool Reference::isGroup() const {
    return truthy(reference_.attr("flags") & from("enigma", "eServiceReference").attr("isGroup"));
}

Reference Reference::bestPlayable() const {
    const auto ignored = from("enigma", "eServiceReference")();
    return Reference(from("enigma", "getBestPlayableServiceReference")(reference_, ignored, true));
}

ServiceEntry Reference::lookUp() const {
    return {reference_, serviceCentre().attr("info")(reference_)};
}

py::list Reference::members() const {
    const py::object services = serviceCentre().attr("list")(reference_);
    return services.is_none() ? py::list() : py::list(services.attr("getContent")("SN", true));
}

Service Service::playing(py::handle session) {
    const py::object navigation = session.attr("nav");
    const py::object service = navigation.attr("getCurrentService")();
    return describe(navigation.attr("getCurrentlyPlayingServiceReference")(), service);
}

Service Service::at(py::handle reference) {
    return describe(py::reinterpret_borrow<py::object>(reference), wrapped(reference));
}

std::vector<std::string> tuners() {
    std::vector<std::string> descriptions;
    for (const auto tuner : from("Components.NimManager", "nimmanager").attr("nimList")())
        descriptions.push_back(textOf(tuner));
    return descriptions;
}

}  // namespace host
