#pragma once

#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Zips made byte by byte, so that a test can make any one of them.
namespace zip_maker {

/// Appends numbers, each of its width in bytes, the lowest byte first.
inline void put(std::string& bytes, std::initializer_list<std::pair<std::uint32_t, int>> numbers) {
    for (auto [number, width] : numbers) {
        for (; width > 0; --width, number >>= 8)
            bytes.push_back(static_cast<char>(number & 0xFF));
    }
}

inline std::uint32_t checksumOf(std::string_view data) {
    const auto* bytes = reinterpret_cast<const Bytef*>(data.data());
    return static_cast<std::uint32_t>(::crc32(::crc32(0, nullptr, 0), bytes, static_cast<uInt>(data.size())));
}

struct Member {
    std::string name;
    std::string data;
    std::uint16_t method;
};

/// A zip as a plain writer makes it: the members one after another, then the central directory. A member
/// that claims to be deflated is stored all the same: only `unzip` would tell.
inline std::string makeZip(const std::vector<Member>& members) {
    constexpr std::uint32_t kVersion = 20, kMadeOnUnix = 0x300 | kVersion, kPlainFile = 0100644U << 16;
    std::string zip, directory;
    for (const auto& [name, data, method] : members) {
        const auto offset = static_cast<std::uint32_t>(zip.size());
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        const auto checksum = checksumOf(data);
        // version, flags, method, time and date, checksum, sizes, lengths of the name and the extra field
        zip += "PK\3\4";
        put(zip,
            {{kVersion, 2}, {0, 2}, {method, 2}, {0, 4}, {checksum, 4}, {size, 4}, {size, 4}, {nameSize, 2}});
        put(zip, {{0, 2}});
        zip += name + data;

        // the same, with the maker's version in front, then the lengths of the extra field and the comment,
        // the disk, the attributes and the local header's place
        directory += "PK\1\2";
        put(directory,
            {{kMadeOnUnix, 2}, {kVersion, 2}, {0, 2}, {method, 2}, {0, 4}, {checksum, 4}, {size, 4}});
        put(directory,
            {{size, 4}, {nameSize, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 2}, {kPlainFile, 4}, {offset, 4}});
        directory += name;
    }
    // disks, counts, the directory's size and place, the comment's length
    const auto count = static_cast<std::uint32_t>(members.size());
    const auto start = static_cast<std::uint32_t>(zip.size());
    zip += directory + "PK\5\6";
    put(zip, {{0, 2}, {0, 2}, {count, 2}, {count, 2}, {static_cast<std::uint32_t>(directory.size()), 4}});
    put(zip, {{start, 4}, {0, 2}});
    return zip;
}

}  // namespace zip_maker
