#pragma once

#include <string>

#include "probes/info_row.hpp"

namespace panel {

/// A recording in progress, as its timer describes it.
struct Recording {
    std::string name;
    std::string channel;
    std::string path;
    std::string beginText;
    std::string endText;
    double begin;  ///< seconds since the epoch
    double end;

    /// Its name, or its file's for one that has next to none.
    std::string title() const;
    /// "30.0 mins"
    std::string duration() const;
    /// "20 mins" or "45 secs"
    std::string timeLeft(double now) const;
    /// Minutes, without the unit.
    std::string timeElapsed(double now) const;
    /// Passes 100 when the timer runs beyond its end.
    double percentDone(double now) const;

    InfoRow row(double now) const;
    /// Its line in a list to choose from.
    std::string choice() const;
};

}  // namespace panel
