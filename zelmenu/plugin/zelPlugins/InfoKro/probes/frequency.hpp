#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Terrestrial frequencies, in megahertz.
namespace panel {

inline constexpr const char* kNoUhfChannel = "NA";

/// The UHF channel, 21 to 69, that is centred on the nearest whole megahertz.
std::optional<int> uhfChannel(double megahertz);
std::string uhfChannelText(double megahertz);

/// Reads the GUI's "474,166 MHz". Throws std::invalid_argument for a text that is no frequency.
double readMegahertz(std::string_view shown);
/// "474 MHz (474000 Khz)"
std::string frequencyText(double megahertz);

}  // namespace panel
