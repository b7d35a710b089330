#include "probes/crash_logs.hpp"

#include <fmt/format.h>

#include "common/files.hpp"
#include "common/text.hpp"
#include "common/translation.hpp"
#include "probes/command.hpp"

namespace panel {
namespace {

std::string firstTraceback(std::string_view log) {
    constexpr std::string_view kHeader = "Traceback (most recent call last):";
    constexpr std::string_view kEnd = "(exit code 5)";
    constexpr std::string_view kOlderEnd =
        "getResolvedKey config.plugins.crashlogautosubmit.sendAnonCrashlog";
    constexpr std::size_t kTooShort = 9;

    const auto traceback = text::between(log, kHeader, text::contains(log, kEnd) ? kEnd : kOlderEnd);
    return text::length(traceback) > kTooShort ? std::string(kHeader).append(traceback)
                                               : _("No traceback error found!");
}

}  // namespace

std::vector<std::string> findCrashLogs() {
    const auto listing = rawOutput({process::shell(fmt::format("ls {} -t -c -w 1", kCrashLogs))});
    std::vector<std::string> paths;
    for (const auto line : text::split(listing, "\n")) {
        if (text::contains(line, ".log"))
            paths.emplace_back(line);
    }
    return paths;
}

bool deleteCrashLogs() {
    for (const auto& path : files::glob(kCrashLogs))
        files::remove(path);
    return files::glob(kCrashLogs).empty();
}

std::string noCrashLogsText() {
    return _("No crashlogs found in path: /home/root/logs/");
}

std::string crashReport(const std::optional<std::string>& path) {
    if (!path)
        return "\n\n\n" + noCrashLogsText();

    const auto rule = "\n" + std::string(66, '-') + "\n";
    return fmt::format("\n{}:\n       {}\n{}{}{}", _("Crashlog file"), *path, rule,
                       firstTraceback(describeFile(*path)), rule);
}

}  // namespace panel
