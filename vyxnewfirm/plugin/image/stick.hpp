#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The USB stick. It is outside input: a folder on it may be a link, or another file system mounted there.
namespace firmware::stick {

/// Whether `path`, relative to the stick's `top`, passes through no link and stays on the stick's file
/// system, as far as it exists. The top itself may be a link to the mount point.
bool holds(const std::string& top, std::string_view path);

/// Of each of `paths`, relative to the stick's `top`, the shortest start that is not there yet: the files and
/// folders that writing them all would make. Each is given once, relative to `top`.
std::vector<std::string> notYetThere(const std::string& top, const std::vector<std::string>& paths);

}  // namespace firmware::stick
