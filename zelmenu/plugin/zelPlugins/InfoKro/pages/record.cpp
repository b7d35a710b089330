/*
 * Collects the running recordings from the GUI's timers and words the page shown when there are
 * none. runningRecordings also rewrites the shared `filename` on each call.
 */
#include "pages/record.hpp"

#include "common/host/module.hpp"
#include "common/host/option.hpp"
#include "state.hpp"

namespace panel {
namespace {

constexpr const char* kNoPath = "NA";

// An option that can't be read drops its whole line, label included, and leaves the other path
// line alone.
std::string pathLine(std::string_view label, const char* option) {
    return host::attemptOr("", [&] { return _(label) + ": " + host::Option(option).text() + "\n"; });
}

}  // namespace

Recording recordingOf(const host::RecordTimer& timer) {
    return {.name = timer.name(),
            .channel = timer.channel(),
            .path = timer.path().value_or(kNoPath),
            .beginText = timer.beginText(),
            .endText = timer.endText(),
            .begin = timer.begin(),
            .end = timer.end()};
}

std::vector<Recording> runningRecordings() {
    std::vector<Recording> recordings;
    // Cleared first, so that a path from an earlier call doesn't survive when no timer is active.
    filename = "";
    for (const auto& timer : host::RecordTimer::all()) {
        if (!timer.isActive())
            continue;
        // Set for each active timer, even one without a path. Such a timer writes "NA" here and is
        // then left out of the list.
        filename = timer.path().value_or(kNoPath);
        if (*filename != kNoPath)
            recordings.push_back(recordingOf(timer));
    }
    return recordings;
}

double now() {
    return host::global("time")().cast<double>();
}

std::string idleRecordPage() {
    return "\n" + _("No records in progress") + "\n\n" + pathLine(N_("Records path"), "usage.default_path") +
           pathLine(N_("Instant Records path"), "usage.instantrec_path");
}

}  // namespace panel
