#pragma once

#include <string>

namespace firmware::zip {

/// Whether a member that is stored without compression fails its checksum. BusyBox's `unzip` checks only what
/// it inflates, and an image's largest file is often stored, being compressed already. What can't be read as
/// a plain zip is left to `unzip` to judge.
bool hasDamagedStoredMember(const std::string& path);

}  // namespace firmware::zip
