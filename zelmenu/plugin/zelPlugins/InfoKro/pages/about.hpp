#pragma once

#include <string>

namespace panel {

/// The line that credits the panel's authors.
std::string credits();

/// The credits, where to find support, and the latest updates if the updates tool can tell them.
std::string aboutPage();

}  // namespace panel
