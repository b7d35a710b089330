#pragma once

#include <string>
#include <vector>

#include "common/host/recordings.hpp"
#include "probes/recording.hpp"

namespace panel {

Recording recordingOf(const host::RecordTimer& timer);
/// Those that have a file, in the order of their timers. Leaves the last one's path in `filename`.
std::vector<Recording> runningRecordings();

/// Seconds since the epoch, by the clock of the GUI's timers.
double now();

/// The Record page while nothing is being recorded.
std::string idleRecordPage();

}  // namespace panel
