#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The old image's settings file, made fit for the new image. Its bytes need not be UTF-8.
namespace firmware::settings {

inline constexpr char kFile[] = "/etc/enigma2/settings";

/// Replaces the file's contents by what `change` makes of them, wholly or not at all.
/// Throws std::system_error.
void edit(const std::string& path, const std::function<std::string(std::string)>& change);
/// Leaves a copy of kFile, no more public than the file itself.
void keepCopy();

/// With the first-run flag, which starts the GUI's installation wizards, set in the file's own spelling.
std::string withFirstRun(std::string contents, bool firstRun);

/// Without the skins that the new image lacks or is not to use, and with its `language`.
std::string adjusted(std::string contents, const std::string& language);

struct Entry {
    std::string path;  ///< in the configuration tree, below its root
    std::string value;
};

/// The settings of plugins that concern skins.
std::vector<Entry> skinEntries(std::string_view contents);

}  // namespace firmware::settings
