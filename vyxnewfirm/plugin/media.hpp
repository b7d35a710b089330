#pragma once

#include <optional>
#include <string>

/// The storage devices under /media. Every folder here ends in "/".
namespace firmware::media {

/// The stick for a new image; else the hard disk; else the empty text.
std::string findStick();

/// The device that holds a backup under `archiveName` or the older name. `likely` is asked first.
std::optional<std::string> findBackup(const std::string& likely, const std::string& archiveName);

/// Whether `folder` holds a backup under either name.
bool holdsBackup(const std::string& folder, const std::string& archiveName);

}  // namespace firmware::media
