#include "backup/archive.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <stdexcept>

#include "backup/census.hpp"
#include "backup/command.hpp"
#include "common/gzip.hpp"
#include "failure.hpp"

namespace firmware::archive {
namespace {

// A tar stream is made of blocks: a header for each member, then its contents, and at last an empty header.
constexpr std::uint64_t kBlockSize = 512;
constexpr std::size_t kSizeOffset = 124;
constexpr std::size_t kSizeLength = 12;
constexpr std::size_t kTypeOffset = 156;
using Header = std::array<char, kBlockSize>;

/// Written in octal, or in binary after a first byte of 0x80 where that is too short.
std::optional<std::uint64_t> memberSize(const Header& header) {
    const auto field = text::trimLeft({header.data() + kSizeOffset, kSizeLength});
    std::uint64_t size = 0;
    if (field.starts_with('\x80')) {
        for (const char byte : field.substr(1))
            size = size << 8 | static_cast<unsigned char>(byte);
    } else if (std::from_chars(field.data(), field.data() + field.size(), size, 8).ec != std::errc{}) {
        return std::nullopt;
    }
    return size;
}

bool isFileOrLink(const Header& header) {
    const char type = header[kTypeOffset];
    return type == '\0' || (type >= '0' && type <= '2');
}

/// The files and links before the end mark; nothing without one. Listing the archive would not do: `tar` is
/// content with one whose writer died between two members.
std::optional<std::uint64_t> countToEndMark(gzip::Reader& stream) {
    Header header;
    std::uint64_t count = 0;
    for (bool anyMember = false; stream.readExactly(header); anyMember = true) {
        if (header == Header{})
            return anyMember ? std::optional(count) : std::nullopt;
        const auto size = memberSize(header);
        if (!size || !stream.skip((*size + kBlockSize - 1) / kBlockSize * kBlockSize))
            return std::nullopt;
        count += isFileOrLink(header) ? 1 : 0;
    }
    return std::nullopt;
}

/// The number of files and links in an archive that is whole.
std::optional<std::uint64_t> readBack(const std::string& path) {
    gzip::Reader stream(files::openRegularFile(path));
    const auto count = countToEndMark(stream);
    return count && stream.endsWhole() ? count : std::nullopt;  // the checksums come last
}

void moveAside(const std::string& path) {
    const auto previous = path + ".old";
    // A device that fails to answer may still hold an archive, which the new one would overwrite.
    if (!files::exists(path) && errno == ENOENT)
        return;
    // What a power cut or the device damaged of the last backup must not take the place of the one before it.
    if (files::exists(previous) && !readsBackWhole(path) && readsBackWhole(previous))
        require(files::remove(path), path);
    else
        require(files::rename(path, previous), previous);
}

/// Returns the number of files and links that the device gives back; the copy in memory doesn't count.
std::uint64_t confirm(const files::Descriptor& file, const std::string& path) {
    if (::fsync(file.number()) != 0)
        throwErrno(path);
    ::posix_fadvise(file.number(), 0, 0, POSIX_FADV_DONTNEED);
    const auto count = readBack(path);
    if (!count)
        throw std::runtime_error(path + ": the archive is incomplete; is the device full?");
    files::flush(path.substr(0, path.rfind('/') + 1));  // not every file system can flush a folder
    return *count;
}

// The archiver passes over a file that it can't read as it does over one that isn't there, and ends with a
// sound archive and the same exit status.
void write(const files::Descriptor& file, const std::string& path, const Job& job) {
    const auto command = job.compose();
    const auto census = [&] { return backup::census(backup::pathsOf(command), path); };

    const auto expected = census();
    job.run(command);
    const auto archived = confirm(file, path);
    if (archived < expected && archived < census())  // unless they have been removed meanwhile
        throw std::runtime_error(path + ": files are missing from the archive");
}

}  // namespace

bool readsBackWhole(const std::string& path) {
    return readBack(path).has_value();
}

void renew(const std::string& path, const Job& job) {
    moveAside(path);
    try {
        // It will hold password hashes and keys, and the archiver keeps the mode of a file that is there.
        // Staying open, it also hears of every write that the device fails.
        const auto file = files::openForWriting(path, S_IRUSR | S_IWUSR);
        if (!file)
            throwErrno(path);
        write(file, path, job);
    } catch (...) {
        files::remove(path);
        // The new image looks for an archive under its own name only.
        files::rename(path + ".old", path);
        throw;
    }
}

std::string retiredName(const std::string& folder, const std::string& name, const char* word) {
    return folder + text::replaceAll(name, ".tar.gz", std::string(".") + word + ".tar.gz");
}

}  // namespace firmware::archive
