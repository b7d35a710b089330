#include "shell/digest.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <span>

#include "common/files.hpp"
#include "common/text.hpp"
#include "common/translation.hpp"

namespace firmware::shell {
namespace {

constexpr std::size_t kMaxCharacters = 9000;
constexpr std::size_t kMaxCharacterSize = 4;
constexpr std::size_t kTailPieces = 4;
constexpr std::size_t kShortestFolder = 4;
/// Far more than a backup lists: a hundred thousand picons take some 6 MiB. More is not read.
constexpr std::size_t kMostRead = 64 << 20;
/// Of a longer line, no more is kept than the head or the tail can show.
constexpr std::size_t kLongestLine = kMaxCharacters * kMaxCharacterSize + 1;

/// Keeps only the head and the tail of the lines that it is given: a backup may list a hundred thousand
/// picons.
class Digest {
public:
    explicit Digest(bool shorten) : shorten_(shorten) {}

    void add(std::string_view line) {
        const auto shown = shorten_ ? shortened(line) : std::string(line);
        failed_ = failed_ || text::contains(shown, "error");
        if (head_.size() <= kMaxCharacters * kMaxCharacterSize)
            head_ += shown;
        tail_ += shown;
        if (++lines_ > kTailPieces)
            tail_.erase(0, tail_.find('\n') + 1);
    }

    std::optional<std::string> result() const {
        const auto length = text::length(head_);
        if (failed_ || length <= 1)
            return std::nullopt;
        if (length <= kMaxCharacters)
            return head_;
        return std::string(text::head(head_, kMaxCharacters)) + "...\n...\n" + lastLines(tail_) + "\n*** " +
               _("Log file to long. Truncated. See file /tmp/vyxnewfirm.log for complete view") + " ***";
    }

private:
    std::string shortened(std::string_view line) {
        const auto folder = line.substr(0, line.rfind('/') + 1);
        const bool repeated = folder == folder_ && text::length(folder) >= kShortestFolder;
        folder_ = folder;
        return repeated ? text::replaceAll(line, folder, " .../") : std::string(line);
    }

    bool shorten_;
    bool failed_ = false;
    std::size_t lines_ = 0;
    std::string folder_;
    std::string head_;
    std::string tail_;
};

}  // namespace

std::string lastLines(std::string_view text) {
    const auto pieces = text::split(text, "\n");
    return pieces.size() < kTailPieces ? " " : text::join(std::span(pieces).last(kTailPieces), "\n");
}

std::optional<std::string> digest(const std::string& path, bool shorten) {
    // The command's own file, made anew before it ran. Anything that took its place since, a FIFO or a link
    // to a device, is not read.
    const auto file = files::openRegularFile(path, files::Links::Refuse);
    Digest lines(shorten);
    std::string line;
    std::array<char, 16384> block;
    std::size_t read = 0;
    for (ssize_t count; read < kMostRead && (count = TEMP_FAILURE_RETRY(
                                                 ::read(file.number(), block.data(), block.size()))) > 0;) {
        read += count;
        for (const char byte : std::string_view(block.data(), count)) {
            if (line.size() < kLongestLine || byte == '\n')
                line += byte;
            if (byte == '\n')
                lines.add(std::exchange(line, {}));
        }
    }
    if (!line.empty())
        lines.add(line);
    return lines.result();
}

}  // namespace firmware::shell
