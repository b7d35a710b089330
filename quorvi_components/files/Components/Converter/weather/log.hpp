#pragma once

#include <string>
#include <string_view>

namespace weather {

/// One of the numbered debug logs in /tmp. A log that can't be written is no failure.
class DebugLog {
public:
    explicit DebugLog(std::string_view number);

    /// The line that the image's `date` prints.
    void writeDate() const;
    /// The message, and a rule under it.
    void writeMessage(std::string_view message) const;

private:
    std::string path_;
};

}  // namespace weather
