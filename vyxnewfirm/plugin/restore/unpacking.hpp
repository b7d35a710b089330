#pragma once

#include <optional>
#include <string>

#include "common/files.hpp"

/// The backup archive in the new image: its files go back to their places, and it is put out of the way.
namespace firmware::unpacking {

/// What went wrong, for the user; nothing once the files are on the flash.
/// Nothing is unpacked of an archive that is not whole.
std::optional<std::string> overRoot(const std::string& path);

/// Moves the archive to `retiredPath`, over an earlier one of that name.
files::Outcome retire(const std::string& path, const std::string& retiredPath);

}  // namespace firmware::unpacking
