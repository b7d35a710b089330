#include "weather/log.hpp"

#include <cerrno>

#include "common/files.hpp"
#include "common/process.hpp"
#include "common/text.hpp"

namespace weather {
namespace {

/// The log, or a new one in the place of whatever else lies at its path: a link there is not followed.
files::Descriptor openLog(const std::string& path) {
    auto log = files::openForAppending(path, files::Links::Refuse);
    if (log || (errno != ELOOP && errno != EINVAL))
        return log;
    return files::createAnew(path);
}

}  // namespace

DebugLog::DebugLog(std::string_view number) : path_(text::fill("/tmp/debugwf_%s.log", {number})) {}

void DebugLog::writeDate() const {
    auto log = openLog(path_);
    if (!log)
        return;
    try {
        process::run({"date"}, {.output = std::move(log)});
    } catch (const std::system_error&) {
        return;  // the message is of use without it
    }
}

void DebugLog::writeMessage(std::string_view message) const {
    if (const auto log = openLog(path_))
        log.writeAll(text::fill("%s\n------------------------------------------\n", {message}));
}

}  // namespace weather
