/*
 * Reads, writes, replaces and lists files through POSIX calls and std::filesystem, and hands
 * failures back as values. Openings that accept only regular files go through openRegular(), which
 * checks the path, opens it and then checks what it really got. Errors travel in errno until
 * lastError() turns them into an Outcome, so nothing that may change errno belongs between a
 * failed call and that step. replace() builds a complete successor beside the old file and renames
 * it into place, and openOwnCopy() relies on it for appending to a file of several names.
 */
#include "common/files.hpp"

#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>

namespace files {
namespace {

namespace fs = std::filesystem;

// Call it straight after the failure: a later call may overwrite errno, and an errno of 0 would
// make an Outcome that counts as success.
Outcome lastError() {
    return std::error_code(errno, std::generic_category());
}

Outcome outcomeOf(int result) {
    return result < 0 ? lastError() : Outcome();
}

// O_CLOEXEC keeps the descriptor from leaking into programs that this process starts. The mode
// matters only when O_CREAT makes a new file, and the umask is taken off it.
Descriptor open(const std::string& path, int flags, mode_t mode = kOrdinaryMode) {
    return Descriptor(::open(path.c_str(), flags | O_CLOEXEC, mode));
}

/// False for a folder, a device, a FIFO or a socket, with EINVAL as the reason.
bool isRegular(const struct stat& facts) {
    if (S_ISREG(facts.st_mode))
        return true;
    errno = EINVAL;
    return false;
}

// Declared ahead because openOwnCopy() and openRegular() call each other.
Descriptor openRegular(const std::string& path, int flags, Links links, mode_t mode = kOrdinaryMode);

/// A file of several names takes writes for each. Refusing links, a write goes to a file of its own in the
/// place of `path`: a new one, or for appending a copy, as replace() makes it. Fails with EMLINK otherwise.
Descriptor openOwnCopy(const std::string& path, int flags, mode_t mode) {
    // Without O_APPEND the old bytes aren't wanted, so an empty file will do. Only this name is
    // unlinked; the other names keep the old content.
    if ((flags & O_APPEND) == 0)
        return createAnew(path, mode);
    // `mode` plays no part from here on, as replace() takes over the mode of the old file.
    const auto bytes = read(path, kDocument, Links::Refuse);
    if (!bytes || !replace(path, *bytes, Links::Refuse)) {
        errno = EMLINK;
        return {};
    }
    // Without O_CREAT, a copy that has gained a name again meanwhile is refused, not copied again.
    return openRegular(path, flags & ~O_CREAT, Links::Refuse);
}

/// Opens `path` only when it is a regular file, or with O_CREAT one that isn't there yet.
Descriptor openRegular(const std::string& path, int flags, Links links, mode_t mode) {
    struct stat facts {};
    const bool follow = links == Links::Follow;
    // Looking before opening keeps a device or a FIFO from being opened at all. lstat() reports a
    // link as a link, so isRegular() turns it down when links are refused.
    if ((follow ? ::stat(path.c_str(), &facts) : ::lstat(path.c_str(), &facts)) == 0) {
        if (!isRegular(facts))
            return {};
    } else if (errno != ENOENT || (flags & O_CREAT) == 0) {
        return {};
    }
    // Should a FIFO have taken the file's place meanwhile, the open must not wait for its other end. Nothing
    // is emptied before the file's names are counted.
    auto file = open(path, (flags & ~O_TRUNC) | O_NONBLOCK | O_NOCTTY | (follow ? 0 : O_NOFOLLOW), mode);
    // The path may have come to mean something else since the first look, so the facts are taken
    // again, now from the open file itself.
    if (!file || ::fstat(file.number(), &facts) != 0 || !isRegular(facts))
        return {};
    // Only writing is affected, since reading a file of several names changes none of them.
    // Without O_CREAT the answer is EMLINK, which also ends the recursion through openOwnCopy().
    if (!follow && (flags & O_ACCMODE) != O_RDONLY && facts.st_nlink > 1) {
        if ((flags & O_CREAT) != 0)
            return openOwnCopy(path, flags, mode);
        errno = EMLINK;
        return {};
    }
    if ((flags & O_TRUNC) != 0 && ::ftruncate(file.number(), 0) != 0)
        return {};
    // Reads wait as before: a driver's file under /proc may have to ask its device.
    const int status = ::fcntl(file.number(), F_GETFL);
    // The remaining flags go back as they were read, so O_APPEND stays in force.
    if (status < 0 || ::fcntl(file.number(), F_SETFL, status & ~O_NONBLOCK) < 0)
        return {};
    return file;
}

// Takes over the descriptor, and expects errno untouched since a failed opening. A write error
// wins over one from closing; the destructor then closes the file.
Outcome writeAndClose(Descriptor file, std::string_view bytes) {
    if (!file)
        return lastError();
    const auto written = file.writeAll(bytes);
    return written ? file.close() : written;
}

/// Writes the file that is to take the place of `original`, as private as that one from its first byte.
Outcome writeSuccessor(const std::string& path, const std::string& original, Links links,
                       std::string_view bytes) {
    struct stat old {};
    const int looked =
        links == Links::Follow ? ::stat(original.c_str(), &old) : ::lstat(original.c_str(), &old);
    // A link that isn't followed is no regular file to lstat(), so its successor gets the ordinary
    // mode.
    const bool inherits = looked == 0 && S_ISREG(old.st_mode);
    // Starts with 0600 and widens afterwards, because the umask trims the mode given to open() but
    // not that of fchmod(). With an old mode of 0664 and a umask of 022, open() alone would end at
    // 0644.
    auto file = createAnew(path, inherits ? S_IRUSR | S_IWUSR : kOrdinaryMode);
    if (file && inherits)
        ::fchmod(file.number(), old.st_mode & ALLPERMS);  // FAT has no modes and may refuse

    const auto written = writeAndClose(std::move(file), bytes);
    // The bytes must be on the device before replace() renames the file, or a power cut could
    // leave the new name on incomplete content.
    return written ? flush(path) : written;
}

}  // namespace

// Closes its own file before taking the other's. Without the test for self-assignment, that would
// close the very file to be kept.
Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        close();
        number_ = std::exchange(other.number_, -1);
    }
    return *this;
}

std::optional<std::string> Descriptor::readAll(std::size_t limit) const {
    // Asking for one byte more tells a file that just fits from one that is too long: with a limit
    // of 65536, a file of 65537 bytes yields them all and fails. At the largest size_t the sum
    // would wrap to 0 and nothing would be read.
    const bool bounded = limit < std::numeric_limits<std::size_t>::max();
    auto bytes = readAtMost(bounded ? limit + 1 : limit);
    if (bytes && bytes->size() > limit) {
        errno = EFBIG;
        return std::nullopt;
    }
    return bytes;
}

// One read() may yield less than asked, so only a count of 0 is taken as the end. A limit of 20000
// asks for 16384 bytes, then for up to 3616. A failure drops what was already gathered.
std::optional<std::string> Descriptor::readAtMost(std::size_t limit) const {
    std::string bytes;
    std::array<char, 16384> block;
    while (bytes.size() < limit) {
        const auto wanted = std::min(block.size(), limit - bytes.size());
        const auto count = TEMP_FAILURE_RETRY(::read(number_, block.data(), wanted));
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        bytes.append(block.data(), count);
    }
    return bytes;
}

// On false, the front of the buffer may already hold bytes that have left the file.
bool Descriptor::readExactly(std::span<char> buffer) const {
    while (!buffer.empty()) {
        const auto count = TEMP_FAILURE_RETRY(::read(number_, buffer.data(), buffer.size()));
        if (count <= 0)
            return false;
        buffer = buffer.subspan(count);
    }
    return true;
}

// write() may take only part of the bytes, so the rest is offered again. After a failure the
// earlier parts stay written.
Outcome Descriptor::writeAll(std::string_view bytes) const {
    while (!bytes.empty()) {
        const auto count = TEMP_FAILURE_RETRY(::write(number_, bytes.data(), bytes.size()));
        if (count < 0)
            return lastError();
        bytes.remove_prefix(count);
    }
    return {};
}

// The number is given up before ::close() runs, so a second close() or the destructor can't hit a
// file that has since received the same number. Closing an empty Descriptor succeeds.
Outcome Descriptor::close() {
    return *this ? outcomeOf(::close(std::exchange(number_, -1))) : Outcome();
}

Descriptor openForReading(const std::string& path) {
    return open(path, O_RDONLY);
}

Descriptor openRegularFile(const std::string& path, Links links) {
    return openRegular(path, O_RDONLY, links);
}

Descriptor openForWriting(const std::string& path, mode_t mode, Links links) {
    return openRegular(path, O_WRONLY | O_CREAT | O_TRUNC, links, mode);
}

Descriptor openForAppending(const std::string& path, Links links) {
    return openRegular(path, O_WRONLY | O_CREAT | O_APPEND, links);
}

// O_EXCL makes the opening fail rather than accept a file or link that appeared after the removal.
// A folder at `path` can't be unlinked, so that fails too.
Descriptor createAnew(const std::string& path, mode_t mode) {
    if (!remove(path))
        return {};
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, mode);
}

std::optional<std::string> read(const std::string& path, std::size_t limit, Links links) {
    const auto file = openRegularFile(path, links);
    return file ? file.readAll(limit) : std::nullopt;
}

std::optional<Head> readHead(const std::string& path, std::size_t limit, Links links) {
    const auto file = openRegularFile(path, links);
    // The extra byte shows whether there is more, and is cut off again: with a limit of 10, a file
    // of 11 bytes gives 10 and `cut`, one of 10 bytes gives all and no `cut`.
    auto bytes = file ? file.readAtMost(limit + 1) : std::nullopt;
    if (!bytes)
        return std::nullopt;
    const bool cut = bytes->size() > limit;
    bytes->resize(std::min(bytes->size(), limit));
    return Head{.bytes = std::move(*bytes), .cut = cut};
}

Outcome write(const std::string& path, std::string_view bytes, Links links) {
    return writeAndClose(openForWriting(path, kOrdinaryMode, links), bytes);
}

Outcome append(const std::string& path, std::string_view bytes, Links links) {
    return writeAndClose(openForAppending(path, links), bytes);
}

Descriptor openForAppendingAnew(const std::string& path) {
    auto file = openForAppending(path, Links::Refuse);
    // These reasons concern what lies at `path`, which a new file can cure. Others, such as a full
    // disk, go back to the caller and the old file stays.
    if (!file && (errno == EINVAL || errno == ELOOP || errno == EMLINK))
        file = createAnew(path);
    return file;
}

Outcome appendOrRecreate(const std::string& path, std::string_view bytes) {
    return writeAndClose(openForAppendingAnew(path), bytes);
}

Outcome replace(const std::string& path, std::string_view bytes, Links links) {
    std::error_code error;
    // With links followed, the rename must land on the file that the link leads to, or it would
    // replace the link itself.
    const auto target = links == Links::Follow ? fs::weakly_canonical(path, error) : fs::path(path);
    if (error)
        return error;

    // In the same folder as the target, and so normally on the same file system, which rename()
    // requires.
    const auto successor = target.string() + ".new";
    auto outcome = writeSuccessor(successor, target, links, bytes);
    // Qualified because the fs::path argument also brings in std::filesystem::rename, which would
    // make the call ambiguous.
    if (outcome)
        outcome = files::rename(successor, target);
    // Flushing the folder makes the new name last. The outcome doesn't depend on it, as the
    // replacement has been made by then.
    if (outcome)
        flush(target.parent_path());
    else
        remove(successor);
    return outcome;
}

namespace {

/// For a flush, which reads nothing: a FIFO put in the file's place must not hold the open.
Descriptor openToFlush(const std::string& path) {
    return open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
}

}  // namespace

// A descriptor for reading is enough for fsync(), and it lets folders be flushed too, which can't
// be opened for writing.
Outcome flush(const std::string& path) {
    const auto file = openToFlush(path);
    return file ? outcomeOf(::fsync(file.number())) : lastError();
}

Outcome flushDevice(const std::string& path) {
    const auto file = openToFlush(path);
    return file ? outcomeOf(::syncfs(file.number())) : lastError();
}

Outcome rename(const std::string& from, const std::string& to) {
    return outcomeOf(::rename(from.c_str(), to.c_str()));
}

// The source is read whole before the target is opened, so a failed read leaves the target as it
// was. The source's mode isn't carried over.
Outcome copy(const std::string& from, const std::string& to) {
    const auto bytes = read(from, kSettings);
    return bytes ? write(to, *bytes) : lastError();
}

Outcome remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? Outcome() : lastError();
}

// A path that isn't there is no error.
Outcome removeTree(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    return error;
}

// Makes the last folder only: a missing parent fails, and so does a path that already exists.
Outcome makeFolder(const std::string& path) {
    return outcomeOf(::mkdir(path.c_str(), ACCESSPERMS));
}

std::optional<Status> status(const std::string& path) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0)
        return std::nullopt;
    return Status{.size = facts.st_size, .modified = facts.st_mtime, .isFolder = S_ISDIR(facts.st_mode)};
}

// Since links are followed, one that leads nowhere counts as absent.
bool exists(const std::string& path) {
    return status(path).has_value();
}

bool isFolder(const std::string& path) {
    const auto facts = status(path);
    return facts && facts->isFolder;
}

std::vector<std::string> list(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // An error turns the iterator into the end, so the names found until then are returned.
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error))
        names.push_back(entry->path().filename());
    return names;
}

std::vector<std::string> glob(const std::string& pattern) {
    glob_t matches{};
    ::glob(pattern.c_str(), GLOB_NOSORT, nullptr, &matches);  // its own order would follow the locale
    // Without a match the zeroed count and pointer give an empty list.
    std::vector<std::string> paths(matches.gl_pathv, matches.gl_pathv + matches.gl_pathc);
    ::globfree(&matches);
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::optional<Space> space(const std::string& path) {
    struct statvfs facts {};
    if (::statvfs(path.c_str(), &facts) != 0)
        return std::nullopt;
    // Counts are in units of f_frsize. The 64-bit parameter keeps the product from overflowing
    // where the fields have 32 bits: 2000000 blocks of 4096 bytes make 8192000000.
    const auto bytes = [&](std::uint64_t blocks) {
        return static_cast<std::int64_t>(blocks * facts.f_frsize);
    };
    return Space{
        .total = bytes(facts.f_blocks), .free = bytes(facts.f_bfree), .available = bytes(facts.f_bavail)};
}

}  // namespace files
