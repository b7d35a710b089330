#pragma once

#include <string>
#include <string_view>

namespace panel {

/// "Brand: address", where the owner of a receiver with this brand key finds news and support.
std::string supportText(std::string_view brandKey);

}  // namespace panel
