#include "common/host/recordings.hpp"

namespace host {
namespace {

py::object scheduler() {
    return from("NavigationInstance", "instance").attr("RecordTimer");
}

std::string timeOfDay(py::handle moment) {
    return textOf(from("Tools.FuzzyDate", "FuzzyTime")(moment)[py::int_(1)]);
}

}  // namespace

std::vector<RecordTimer> RecordTimer::all() {
    const py::object scheduled = scheduler().attr("timer_list");
    std::vector<RecordTimer> timers;
    for (const auto timer : scheduled)
        timers.emplace_back(py::reinterpret_borrow<py::object>(timer));
    return timers;
}

std::string RecordTimer::name() const {
    return textOf(timer_.attr("name"));
}

std::string RecordTimer::channel() const {
    return textOf(timer_.attr("service_ref").attr("getServiceName")());
}

std::optional<std::string> RecordTimer::path() const {
    return attemptOr(std::nullopt, [&] { return std::optional(textOf(timer_.attr("Filename"))); });
}

double RecordTimer::begin() const {
    return timer_.attr("begin").cast<double>();
}

double RecordTimer::end() const {
    return timer_.attr("end").cast<double>();
}

std::string RecordTimer::beginText() const {
    return timeOfDay(timer_.attr("begin"));
}

std::string RecordTimer::endText() const {
    return timeOfDay(timer_.attr("end"));
}

bool RecordTimer::isActive() const {
    return timer_.attr("state").equal(timer_.attr("StateRunning")) && !truthy(timer_.attr("disabled"));
}

bool RecordTimer::isRecording() const {
    return truthy(timer_.attr("isRunning")()) && !truthy(timer_.attr("justplay"));
}

bool RecordTimer::repeats() const {
    return truthy(timer_.attr("repeated"));
}

void RecordTimer::cancel() const {
    timer_.attr("afterEvent") = from("RecordTimer", "AFTEREVENT").attr("NONE");
    scheduler().attr("removeEntry")(timer_);
}

bool anyRecording(py::handle session) {
    return py::len(session.attr("nav").attr("getRecordings")()) > 0;
}

}  // namespace host
