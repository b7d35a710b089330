#pragma once

#include <string>
#include <vector>

#include "common/host/python.hpp"

namespace host {

/// One of the GUI's record timers. Times are seconds since the epoch.
class RecordTimer {
public:
    explicit RecordTimer(py::object timer) : timer_(std::move(timer)) {}

    /// Those in the GUI's list at this moment.
    static std::vector<RecordTimer> all();

    const py::object& object() const { return timer_; }

    std::string name() const;
    std::string channel() const;
    /// The file that it records into; nothing for a timer that has none.
    std::optional<std::string> path() const;
    double begin() const;
    double end() const;
    /// The time of day, as the GUI words it.
    std::string beginText() const;
    std::string endText() const;

    /// Under way, and not disabled.
    bool isActive() const;
    /// Under way, and more than a change of channel.
    bool isRecording() const;
    bool repeats() const;

    /// Ends the recording and removes the timer, without the standby that may have been set to follow.
    void cancel() const;

private:
    py::object timer_;
};

bool anyRecording(py::handle session);

}  // namespace host
