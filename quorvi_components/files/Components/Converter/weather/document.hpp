#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "weather/service.hpp"

namespace weather {

/// Many times what any service sends. /tmp is the receiver's memory, and reading blocks the GUI.
inline constexpr std::int64_t kLargestDocument = 1 << 20;

bool isOversized(const std::string& path);

/// The bytes of a download or a cache. Throws when the file can't be read or is oversized.
std::string readDocument(const std::string& path);

/// A service's whole answer.
struct Document {
    Service service;
    std::string bytes;
};

/// What a download holds; nothing while it is unfinished, cut short or no forecast at all.
std::optional<Document> completeDocument(const std::string& path);

}  // namespace weather
