#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "common/files.hpp"

/// Files packed by gzip, unpacked as they are read.
namespace gzip {

/// Unpacks one member after another, as `gzip -dc` does, and checks each one's CRC-32 and length at its end.
/// Nothing but another member may follow one. A fault is final: a file that ends early, a damaged byte or a
/// failed read makes this and every later call fail. Nothing throws.
class Reader {
public:
    /// Fails from the start when `file` is not open, or memory is short.
    explicit Reader(files::Descriptor file) noexcept;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader();

    /// False when the unpacked bytes end, or anything fails, before `buffer` is full.
    bool readExactly(std::span<char> buffer) noexcept;
    /// Passes over `count` unpacked bytes; false as for readExactly().
    bool skip(std::uint64_t count) noexcept;
    /// Passes over the rest: true when the file ends right after a whole member.
    bool endsWhole() noexcept;

private:
    struct Inflation;

    /// Unpacks as much as fits into `buffer`, and returns how much that was.
    std::size_t unpack(std::span<char> buffer) noexcept;
    /// False at the end of the file, or when it fails.
    bool refill() noexcept;

    enum class Phase { unpacking, ended, failed };

    files::Descriptor file_;
    std::unique_ptr<Inflation> inflation_;
    Phase phase_ = Phase::failed;
    bool betweenMembers_ = false;  ///< the last member's trailer has been checked
};

}  // namespace gzip
