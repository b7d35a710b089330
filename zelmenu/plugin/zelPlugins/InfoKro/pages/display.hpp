#pragma once

#include <string>

namespace panel {

/// The audio and video settings that this image has, and the skin in use.
std::string displayPage();

}  // namespace panel
