#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Telling the plugins and skins that the user added from the image's own.
namespace firmware::backup {

/// A lower-case name, or a list of them, without what differs between a folder's name and its package's.
std::string normalised(std::string_view names);

/// `protectedNames` and the add-ons that the image's package list names, with a comma before and after each.
std::string imageAddOns(std::string_view protectedNames);

/// The names of the folders in `root` that may be add-ons, sorted. A skin's folder must hold a skin.
std::vector<std::string> addOnFolders(const std::string& root);

}  // namespace firmware::backup
