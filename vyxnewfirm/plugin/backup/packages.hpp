#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The list of plugins that the old image writes and the new one installs again.
namespace firmware::packages {

/// The package manager's list: one package a line, its name first.
std::string installed();
/// The same, for a backup, which must not forget a plugin without a word: throws where the list is cut.
std::string installedWhole();

/// The list for the backup: the name of each plugin among `installed`, one a line.
std::string toRemember(std::string_view installed);

/// The packages of such a list that are not among `installed`.
std::vector<std::string> toOffer(std::string_view remembered, std::string_view installed);

}  // namespace firmware::packages
