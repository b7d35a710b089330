#pragma once

#include "common/process.hpp"

/// The image's tools, run to their end. One that can't be started has failed like any other.
namespace firmware::shell {

/// Why `command` failed; nothing when it ended with status 0.
std::optional<std::string> failureOf(const process::Command& command);
/// What `command` prints, and its exit status.
process::Output outputOf(const process::Command& command);

/// The output of `date`, with its line end.
std::string dateLine();

}  // namespace firmware::shell
