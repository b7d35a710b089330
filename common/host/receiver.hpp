#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/host/python.hpp"

/// What the GUI, the image and the menu plugin know about the receiver.
namespace host {

/// The GUI's file test: "is readable", and true for folders too.
bool fileExists(std::string_view path);

/// The folder of one of the GUI's scopes, such as "SCOPE_CONFIG". It ends in "/".
std::string folder(const char* scope);
std::string pluginsFolder();

/// The node of the configuration tree at a dotted path, such as "misc.firstrun".
py::object setting(std::string_view path);

/// Whether the full-HD skin is in use.
bool fullHd();

/// The skin for the size in use, with `texts` in its "%s" places.
std::string chooseSkin(std::string_view fullHdSkin, std::string_view hdSkin,
                       std::initializer_list<std::string_view> texts = {});

}  // namespace host
