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

/// A number in a record, the lowest byte first.
struct Field {
    std::size_t offset;
    std::size_t size;

    std::uint32_t in(std::string_view record) const {
        std::uint32_t number = 0;
        for (auto index = offset + size; index-- > offset;)
            number = number << 8 | static_cast<unsigned char>(record[index]);
        return number;
    }
};

// The end record leads to the directory, and each of its entries to a header that the member's bytes follow.
namespace end {
constexpr std::string_view kSignature = "PK\5\6";
constexpr std::size_t kSize = 22;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr Field kDirectory{16, 4};
}  // namespace end

namespace entry {
constexpr std::string_view kSignature = "PK\1\2";
constexpr std::size_t kSize = 46;
constexpr Field kMethod{10, 2}, kChecksum{16, 4}, kLength{20, 4}, kHeader{42, 4};
constexpr Field kName{28, 2}, kExtra{30, 2}, kComment{32, 2};  ///< the lengths of what follows
constexpr std::uint32_t kStored = 0;
constexpr std::uint32_t kElsewhere = 0xFFFFFFFF;  ///< in an extension for 64 bits
}  // namespace entry

namespace header {
constexpr std::size_t kSize = 30;
constexpr Field kName{26, 2}, kExtra{28, 2};
}  // namespace header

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

/// Empty unless all of it can be read.
std::string readAt(const files::Descriptor& file, off_t position, std::size_t size) {
    std::string bytes(size, '\0');
    if (::lseek(file.number(), position, SEEK_SET) < 0 || !file.readExactly(bytes))
        bytes.clear();
    return bytes;
}

std::optional<off_t> findDirectory(const files::Descriptor& file) {
    const off_t size = ::lseek(file.number(), 0, SEEK_END);
    const auto length = std::clamp<off_t>(size, 0, end::kSize + end::kLongestComment);
    const auto tail = readAt(file, size - length, static_cast<std::size_t>(length));
    const auto found = tail.rfind(end::kSignature);
    if (found == std::string::npos || tail.size() - found < end::kSize)
        return std::nullopt;
    return end::kDirectory.in(std::string_view(tail).substr(found));
}

bool isDamaged(const files::Descriptor& file, std::string_view member, const Crc32& crc) {
    auto remaining = entry::kLength.in(member);
    const off_t start = entry::kHeader.in(member);
    if (entry::kMethod.in(member) != entry::kStored || remaining == entry::kElsewhere ||
        start == entry::kElsewhere)
        return false;

    const auto head = readAt(file, start, header::kSize);
    if (head.empty() ||
        ::lseek(file.number(), header::kName.in(head) + header::kExtra.in(head), SEEK_CUR) < 0)
        return true;

    std::uint32_t sum = 0;
    std::string block;
    while (remaining > 0) {
        block.resize(std::min<std::uint32_t>(remaining, 65536));
        if (!file.readExactly(block))
            return true;
        sum = crc.extend(sum, block);
        remaining -= static_cast<std::uint32_t>(block.size());
    }
    return sum != entry::kChecksum.in(member);
}

}  // namespace

bool hasDamagedStoredMember(const std::string& path) {
    const auto file = files::openForReading(path);
    const Crc32 crc;
    for (auto position = findDirectory(file); position;) {
        const auto member = readAt(file, *position, entry::kSize);
        if (!member.starts_with(entry::kSignature))
            break;
        if (isDamaged(file, member, crc))
            return true;
        *position += static_cast<off_t>(entry::kSize) + entry::kName.in(member) + entry::kExtra.in(member) +
                     entry::kComment.in(member);
    }
    return false;
}

}  // namespace firmware::zip
