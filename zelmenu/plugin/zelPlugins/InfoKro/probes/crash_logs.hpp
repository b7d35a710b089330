#pragma once

#include <optional>
#include <string>
#include <vector>

/// The logs that the GUI writes when it crashes.
namespace panel {

inline constexpr const char* kCrashLogs = "/home/root/logs/enigma2_crash_*.log";

/// Their paths, the newest first.
std::vector<std::string> findCrashLogs();
/// True when none is left.
bool deleteCrashLogs();

std::string noCrashLogsText();
/// The path of a log and the first traceback in it.
std::string crashReport(const std::optional<std::string>& path);

}  // namespace panel
