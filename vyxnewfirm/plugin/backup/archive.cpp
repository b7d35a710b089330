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
/// Added to the name of a file that is not yet whole; the backup search passes it by.
constexpr char kUnfinished[] = ".part";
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
    gzip::Reader stream(files::openRegularFile(path, files::Links::Refuse));
    const auto count = countToEndMark(stream);
    return count && stream.endsWhole() ? count : std::nullopt;  // the checksums come last
}

/// A copy of `from` at `to`, on the device, for a file system that has no hard links.
void copyWhole(const std::string& from, const std::string& to) {
    const auto source = files::openRegularFile(from, files::Links::Refuse);
    auto copy = files::openForWriting(to, S_IRUSR | S_IWUSR, files::Links::Refuse);
    if (!source || !copy)
        throwErrno(source ? to : from);
    std::array<char, 65536> block;
    ssize_t count = 0;
    while ((count = TEMP_FAILURE_RETRY(::read(source.number(), block.data(), block.size()))) > 0)
        require(copy.writeAll({block.data(), static_cast<std::size_t>(count)}), to);
    if (count < 0)
        throwErrno(from);
    if (::fsync(copy.number()) != 0)
        throwErrno(to);
    require(copy.close(), to);
}

/// What a power cut or the device damaged of the last backup must not take the place of the one before it,
/// which the new image would not find under ".old".
void preferWholePrevious(const std::string& path) {
    const auto previous = path + ".old";
    if (!readsBackWhole(path) && readsBackWhole(previous))
        require(files::rename(previous, path), path);
}

/// Gives ".old" the archive at `path` while that keeps its own name.
void keepPrevious(const std::string& path) {
    const auto previous = path + ".old";
    struct stat facts {};
    if (::lstat(path.c_str(), &facts) != 0) {
        if (errno == ENOENT)
            return;
        throwErrno(path);  // a device that fails to answer may still hold an archive
    }
    if (!S_ISREG(facts.st_mode))  // a link or anything else in its place is no archive of ours
        return;
    const auto copy = previous + kUnfinished;
    files::remove(copy);
    if (::link(path.c_str(), copy.c_str()) != 0)
        copyWhole(path, copy);
    require(files::rename(copy, previous), previous);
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
    const auto command = job.compose(path);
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
    // The archive keeps its own name, where the new image looks for it, until the new one is whole.
    const auto fresh = path + kUnfinished;
    preferWholePrevious(path);
    try {
        files::remove(fresh);
        // It will hold password hashes and keys, and the archiver keeps the mode of a file that is there.
        // Staying open, it also hears of every write that the device fails.
        const auto file = files::openForWriting(fresh, S_IRUSR | S_IWUSR, files::Links::Refuse);
        if (!file)
            throwErrno(fresh);
        write(file, fresh, job);
        keepPrevious(path);
        require(files::rename(fresh, path), path);
        files::flush(path.substr(0, path.rfind('/') + 1));
    } catch (...) {
        files::remove(fresh);
        throw;
    }
}

std::string retiredName(const std::string& folder, const std::string& name, const char* word) {
    return folder + text::replaceAll(name, ".tar.gz", std::string(".") + word + ".tar.gz");
}

}  // namespace firmware::archive
