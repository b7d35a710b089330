#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace firmware::shell {

/// The last four pieces of `text` between line ends; one blank when it has fewer.
std::string lastLines(std::string_view text);

/// The command output in the file `path`, cut to a length that a screen can take; nothing when it is empty or
/// tells of an error. With `shorten`, a line leaves out the folder that the line before has shown.
std::optional<std::string> digest(const std::string& path, bool shorten);

}  // namespace firmware::shell
