#include "weather/log.hpp"

#include "common/files.hpp"
#include "common/process.hpp"
#include "common/text.hpp"

namespace weather {

// A link at the log's path is replaced by a new log, never followed.
DebugLog::DebugLog(std::string_view number) : path_(text::fill("/tmp/debugwf_%s.log", {number})) {}

void DebugLog::writeDate() const {
    auto log = files::openForAppendingAnew(path_);
    if (!log)
        return;
    try {
        process::run({"date"}, {.output = std::move(log)});
    } catch (const std::system_error&) {
        return;  // the message is of use without it
    }
}

void DebugLog::writeMessage(std::string_view message) const {
    if (const auto log = files::openForAppendingAnew(path_))
        log.writeAll(text::fill("%s\n------------------------------------------\n", {message}));
}

}  // namespace weather
