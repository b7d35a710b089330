#pragma once

#include <string>
#include <string_view>

/// The USB stick. It is outside input: a folder on it may be a link, or another file system mounted there.
namespace firmware::stick {

/// Whether `path`, relative to the stick's `top`, passes through no link and stays on the stick's file
/// system, as far as it exists. The top itself may be a link to the mount point.
bool holds(const std::string& top, std::string_view path);

}  // namespace firmware::stick
