#pragma once

#include <string>
#include <vector>

#include "image/directory.hpp"

namespace firmware::zip {

/// Whether a member that is stored without compression fails its checksum. BusyBox's `unzip` checks only what
/// it inflates, and an image's largest file is often stored, being compressed already.
bool hasDamagedStoredMember(const std::string& path, const std::vector<Entry>& members);

}  // namespace firmware::zip
