#include "image/checksums.hpp"

#include <endian.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "common/files.hpp"

namespace firmware::zip {
namespace {

/// CRC-32, sixteen bytes at a step. The tables are made on demand, since they would take 16 KB of flash.
class Crc32 {
public:
    Crc32() {
        constexpr std::uint32_t kPolynomial = 0xEDB88320;
        for (std::uint32_t byte = 0; byte < 256; ++byte) {
            auto remainder = byte;
            for (auto& table : tables_) {
                for (int bit = 0; bit < 8; ++bit)
                    remainder = (remainder >> 1) ^ ((remainder & 1) != 0 ? kPolynomial : 0);
                table[byte] = remainder;
            }
        }
    }

    /// The checksum of `bytes` after others whose checksum is `sum`.
    std::uint32_t extend(std::uint32_t sum, std::string_view bytes) const {
        sum = ~sum;
        for (; bytes.size() >= kStep; bytes.remove_prefix(kStep)) {
            std::array<std::uint32_t, kStep / 4> words;
            std::memcpy(words.data(), bytes.data(), kStep);
            words[0] ^= htole32(sum);
            sum = 0;
            // The first word last: only its look-ups have to wait for the step before.
#pragma GCC unroll 16
            for (std::size_t ahead = 0; ahead < kStep; ++ahead) {
                const auto index = kStep - 1 - ahead;
                sum ^= tables_[ahead][(le32toh(words[index / 4]) >> (index % 4 * 8)) & 0xFF];
            }
        }
        for (const unsigned char byte : bytes)
            sum = tables_[0][(sum ^ byte) & 0xFF] ^ (sum >> 8);
        return ~sum;
    }

private:
    static constexpr std::size_t kStep = 16;
    std::array<std::array<std::uint32_t, 256>, kStep> tables_;
};

bool isDamaged(const files::Descriptor& file, const Entry& member, const Crc32& crc) {
    if (::lseek(file.number(), member.data, SEEK_SET) < 0)
        return true;
    std::uint32_t sum = 0;
    std::string block;
    for (auto remaining = member.packedSize; remaining > 0;) {
        block.resize(std::min<std::uint32_t>(remaining, 65536));
        if (!file.readExactly(block))
            return true;
        sum = crc.extend(sum, block);
        remaining -= static_cast<std::uint32_t>(block.size());
    }
    return sum != member.checksum;
}

}  // namespace

bool hasDamagedStoredMember(const std::string& path, const std::vector<Entry>& members) {
    const auto file = files::openForReading(path);
    const Crc32 crc;
    return std::ranges::any_of(
        members, [&](const Entry& member) { return member.isStored && isDamaged(file, member, crc); });
}

}  // namespace firmware::zip
