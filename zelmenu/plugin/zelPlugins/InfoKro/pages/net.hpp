#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace panel {

/// Every adapter, each active one with a test of the internet by that many echo requests. Nothing without
/// any.
std::optional<std::string> adapterReport(int echoRequests);

/// The first line of the Net page.
std::string hostLine();

}  // namespace panel
