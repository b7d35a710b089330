#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace panel {

inline constexpr const char* kSatelliteList = "/etc/tuxbox/satellites.xml";

struct Satellite {
    std::string position;  ///< "19.2E"
    std::string name;
};

/// The satellites of the receiver's list, in its order; nothing when it is missing or malformed.
std::optional<std::vector<Satellite>> readSatellites();

/// "19.2E" or "5.0W" for a transponder's position, which counts tenths of a degree eastwards all the way
/// round.
std::string positionText(std::int64_t tenths);

}  // namespace panel
