#pragma once

#include <string>
#include <vector>

namespace firmware::backup {

/// The user's options, and what only the GUI knows about them.
struct Wishes {
    std::vector<std::string> groups;  ///< as kGroups
    bool channels;
    bool pictures;
    bool cams;
    bool settings;
    bool addOns;
    bool extraPaths;

    std::string epgCache;
    std::vector<std::string> piconFolders;
    std::string addOnWords;  ///< the add-ons' folders as words of a command line, each after a blank
};

/// The shell command that writes the backup to `archive`. Writes the package list that it will carry.
/// Throws std::system_error when the backup would lack that list or the extra paths.
std::string prepareCommand(const std::string& archive, const Wishes& wishes);

/// The paths that such a command hands to the archiver, were it run now.
std::vector<std::string> pathsOf(const std::string& command);

}  // namespace firmware::backup
