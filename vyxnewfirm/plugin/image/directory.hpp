#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

/// A zip's two directories: the central one at its end, and the local header in front of each member.
/// `unzip` extracts by the local headers, while a listing and the checks read the central directory, so
/// the two must agree. The zip comes from the stick, which is outside input. A zip of ZIP64 holds some of
/// the numbers in records and extra fields of its own, which are read as `unzip` reads them.
namespace firmware::zip {

/// A member as both directories describe it.
struct Entry {
    std::string name;  ///< its path inside the zip, as stored
    bool isStored;     ///< copied without compression
    std::uint32_t checksum;
    std::uint64_t packedSize;
    off_t header;        ///< where its local header begins in the zip
    off_t data;          ///< where its bytes begin
    std::uint64_t size;  ///< unpacked
};

struct Directory {
    std::vector<Entry> entries;
    /// Why the zip must not be unpacked; empty when it may.
    std::string flaw;
};

Directory readDirectory(const std::string& path);

}  // namespace firmware::zip
