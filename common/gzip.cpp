/*
 * Unpacks gzip data piece by piece with zlib, from a descriptor into buffers of fixed size. The
 * public calls loop over unpack(), which has refill() fetch packed bytes once the input has run
 * out. phase_ leaves `unpacking` once and never returns to it, and betweenMembers_ decides whether
 * the end of the file is a proper one.
 */
#include "common/gzip.hpp"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <utility>

namespace gzip {
namespace {

constexpr int kGzipOnly = MAX_WBITS + 16;  ///< zlib's window bits for a gzip wrapper and no other
constexpr std::size_t kReadSize = 1 << 16;
constexpr std::size_t kDiscardSize = 1 << 15;

}  // namespace

// Must stay at one address once set up, as zlib's state points back to the stream.
struct Reader::Inflation {
    z_stream stream{};
    std::array<Bytef, kReadSize> input;

    ~Inflation() { ::inflateEnd(&stream); }  // harmless on a stream that was never set up
};

// phase_ starts as `failed` and changes only when the file, the memory and zlib are all there, so
// the other methods needn't test for a null inflation_.
Reader::Reader(files::Descriptor file) noexcept
    : file_(std::move(file)), inflation_(new (std::nothrow) Inflation) {
    if (file_ && inflation_ && ::inflateInit2(&inflation_->stream, kGzipOnly) == Z_OK)
        phase_ = Phase::unpacking;
}

// Defined here, where Inflation is complete, as unique_ptr needs it for deleting.
Reader::~Reader() = default;

bool Reader::readExactly(std::span<char> buffer) noexcept {
    while (!buffer.empty()) {
        const auto count = unpack(buffer);
        if (count == 0)
            return false;
        buffer = buffer.subspan(count);
    }
    return true;
}

// Packed data can't be jumped over, so it is unpacked and dropped: 100000 bytes take three rounds
// of 32768 and one of 1696.
bool Reader::skip(std::uint64_t count) noexcept {
    std::array<char, kDiscardSize> discarded;
    while (count > 0) {
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(count, discarded.size()));
        if (!readExactly(std::span(discarded).first(size)))
            return false;
        count -= size;
    }
    return true;
}

// Having read the last unpacked byte doesn't mean that the trailer was checked, so this unpacks
// until the phase changes.
bool Reader::endsWhole() noexcept {
    std::array<char, kDiscardSize> discarded;
    while (phase_ == Phase::unpacking)
        unpack(discarded);
    return phase_ == Phase::ended;
}

// For a buffer that isn't empty, 0 means that the phase has left `unpacking`; the callers' loops
// end by that. Bytes unpacked just before a fault are still counted.
std::size_t Reader::unpack(std::span<char> buffer) noexcept {
    if (phase_ != Phase::unpacking)
        return 0;
    auto& stream = inflation_->stream;
    const auto room =
        static_cast<uInt>(std::min<std::size_t>(buffer.size(), std::numeric_limits<uInt>::max()));
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = room;
    while (stream.avail_out > 0 && phase_ == Phase::unpacking) {
        if (stream.avail_in == 0 && !refill())
            break;
        // The reset waits until more input is there. Clearing the flag makes an end of the file
        // within the next member a failure.
        if (std::exchange(betweenMembers_, false))
            ::inflateReset(&stream);  // and read the next member's header
        const int status = ::inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END)
            betweenMembers_ = true;  // with its CRC-32 and length checked
        else if (status != Z_OK)
            phase_ = Phase::failed;
    }
    return room - stream.avail_out;
}

bool Reader::refill() noexcept {
    auto& input = inflation_->input;
    const auto count = TEMP_FAILURE_RETRY(::read(file_.number(), input.data(), input.size()));
    if (count > 0) {
        inflation_->stream.next_in = input.data();
        inflation_->stream.avail_in = static_cast<uInt>(count);
        return true;
    }
    // The file may end only where a member does.
    phase_ = count == 0 && betweenMembers_ ? Phase::ended : Phase::failed;
    return false;
}

}  // namespace gzip
