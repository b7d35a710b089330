#include "image/checksums.hpp"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>

#include "common/files.hpp"

namespace firmware::zip {
namespace {

bool isDamaged(const files::Descriptor& file, const Entry& member) {
    if (::lseek(file.number(), member.data, SEEK_SET) < 0)
        return true;
    auto sum = ::crc32(0, nullptr, 0);
    std::array<char, 65536> block;
    for (auto remaining = member.packedSize; remaining > 0;) {
        const auto part = std::span(block).first(
            static_cast<std::size_t>(std::min<std::uint64_t>(remaining, block.size())));
        if (!file.readExactly(part))
            return true;
        sum = ::crc32(sum, reinterpret_cast<const Bytef*>(part.data()), static_cast<uInt>(part.size()));
        remaining -= static_cast<std::uint32_t>(part.size());
    }
    return sum != member.checksum;
}

}  // namespace

bool hasDamagedStoredMember(const std::string& path, const std::vector<Entry>& members) {
    // The zip was read as a regular file before, but a FIFO may have taken its place since.
    const auto file = files::openRegularFile(path);
    return std::ranges::any_of(
        members, [&](const Entry& member) { return member.isStored && (!file || isDamaged(file, member)); });
}

}  // namespace firmware::zip
