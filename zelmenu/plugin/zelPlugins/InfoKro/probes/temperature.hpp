#pragma once

#include <string>

namespace panel {

/// What the receiver's sensors read, such as "System: 45ºCCPU: 47.0ºC"; empty without any.
std::string temperatures();

}  // namespace panel
