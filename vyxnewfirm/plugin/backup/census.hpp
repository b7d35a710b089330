#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace firmware::backup {

/// How many files and links an archive of `paths` must hold. A path that isn't there counts for nothing, nor
/// does the file `archive` itself. Throws std::system_error for anything that is there and can't be read.
std::uint64_t census(const std::vector<std::string>& paths, const std::string& archive);

}  // namespace firmware::backup
