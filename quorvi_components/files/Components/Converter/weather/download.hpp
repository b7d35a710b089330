#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/process.hpp"
#include "weather/document.hpp"

namespace weather {

/// The one download that all converters share. Each way to start it returns the address that was asked for,
/// and throws when `wget` can't be started.
class Download {
public:
    /// Where the answer arrives. While this file exists, a download is pending.
    static constexpr char kFile[] = "/tmp/tempwf.xml";

    /// Waits for both of AEMET's documents, each for four seconds at most, and stores the hourly one.
    /// Gives nothing when that one didn't arrive.
    std::optional<std::string> fetchAemet(std::string_view municipality);

    /// These two go on in the background.
    std::string startMsn(std::string_view search, std::string_view culture, std::string_view unit);
    std::string startForeca(std::string_view site, std::string_view country, std::string_view city,
                            std::string_view language, bool fahrenheit);

    /// Takes the answer away once it is complete, and gives up on one that has stalled.
    std::optional<Document> collect();

    /// Stops the process, if it still runs, and removes what it wrote.
    void discard();

    /// Leaves no zombie of a process that has ended.
    void reap();

private:
    std::optional<process::Child> process_;
};

/// Whether a ping has ever been answered. If not, sends one, whose answer a later call will see.
bool internetFound();

}  // namespace weather
