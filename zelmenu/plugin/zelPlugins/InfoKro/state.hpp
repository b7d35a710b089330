#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "common/host/attr.hpp"
#include "pages/page.hpp"

/// The module's attributes.
namespace panel {

/// A section as the page table holds it: translated title, translated description, page.
using MenuEntry = std::tuple<std::string, std::string, Page>;

inline const host::Global<std::string> lang{"lang"};              ///< the GUI's language at import
inline const host::Global<std::string> lenguaje{"lenguaje"};      ///< its first two letters
inline const host::Global<std::string> filename{"filename"};      ///< the last recording examined
inline const host::Global<std::string> carpetaimg{"carpetaimg"};  ///< the folder of the rows' pictures
inline const host::Global<std::vector<MenuEntry>> listamenu{"listamenu"};  ///< the page table
inline const host::Global<bool> errordream{"errordream"};  ///< getFPVersion is not in its first place

}  // namespace panel
