#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

/// Files and folders. A disk can fill up or vanish at any moment, so failure is a value here, never a throw.
namespace files {

/// How a change went: true when it was made, else it knows why not.
class Outcome {
public:
    Outcome() = default;
    Outcome(std::error_code error) : error_(error) {}

    explicit operator bool() const { return !error_; }
    std::error_code error() const { return error_; }
    std::string reason() const { return error_.message(); }

private:
    std::error_code error_;
};

/// An open file descriptor, closed when it goes out of scope. False when the opening failed.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor() { close(); }

    explicit operator bool() const { return number_ >= 0; }
    int number() const { return number_; }

    /// Everything up to the end of the file; nothing when that is more than `limit` bytes (errno EFBIG).
    std::optional<std::string> readAll(std::size_t limit = std::numeric_limits<std::size_t>::max()) const;
    /// Up to the end of the file, or its first `limit` bytes: whatever a pipe may still hold stays unread.
    std::optional<std::string> readAtMost(std::size_t limit) const;
    /// False when the file ends, or fails, before `buffer` is full.
    bool readExactly(std::span<char> buffer) const;
    Outcome writeAll(std::string_view bytes) const;
    /// A network file system may report a failed write only here.
    Outcome close();

private:
    int number_ = -1;
};

inline constexpr mode_t kOrdinaryMode = 0666;

/// Whether a link in the last place of a path is followed. Links further up are the caller's to judge.
/// Refusing them, a write never reaches a file that has other names (hard links) either: the file at `path`
/// is first replaced by one of its own, a new one, or for appending a copy of up to kDocument bytes.
enum class Links { Follow, Refuse };

Descriptor openForReading(const std::string& path);
/// Like openForReading(), but only for a regular file (or a link to one, unless `links` refuses them);
/// anything else fails with EINVAL, a refused link with ELOOP. Opening a device may act on it, and opening a
/// FIFO waits for its other end: neither is done, or kept.
Descriptor openRegularFile(const std::string& path, Links links = Links::Follow);
/// Empties the file, or creates it with `mode` less the umask. Like openRegularFile(), it opens nothing but
/// a regular file.
Descriptor openForWriting(const std::string& path, mode_t mode = kOrdinaryMode, Links links = Links::Follow);
Descriptor openForAppending(const std::string& path, Links links = Links::Follow);
/// A new, empty regular file in the place of whatever lay at `path`: a link there is removed, and what it led
/// to is left alone. Fails with EEXIST when something takes the place again meanwhile.
Descriptor createAnew(const std::string& path, mode_t mode = kOrdinaryMode);

/// Bounds for read(): far above what such a file holds, and far below what the box can spare.
inline constexpr std::size_t kFewLines = 64 << 10;  ///< a kernel's reading, a marker, a name, a help text
inline constexpr std::size_t kDocument = 1 << 20;   ///< a list, a log, a downloaded document
inline constexpr std::size_t kSettings = 8 << 20;   ///< the GUI's settings, which grow with what is set up

/// A regular file whole, as openRegularFile() and readAll() take it. The kernel's files under /proc and /sys
/// tell no size, so a file counts by what it yields.
std::optional<std::string> read(const std::string& path, std::size_t limit, Links links = Links::Follow);
/// The first `limit` bytes of a regular file, taken as by read(), and whether it holds more.
struct Head {
    std::string bytes;
    bool cut = false;
};
std::optional<Head> readHead(const std::string& path, std::size_t limit, Links links = Links::Follow);
Outcome write(const std::string& path, std::string_view bytes, Links links = Links::Follow);
Outcome append(const std::string& path, std::string_view bytes, Links links = Links::Follow);
/// Like append(), but anything else than a regular file at `path`, a link included, is first replaced by a
/// new file, as by createAnew().
Outcome appendOrRecreate(const std::string& path, std::string_view bytes);
/// The descriptor that appendOrRecreate() writes to.
Descriptor openForAppendingAnew(const std::string& path);
/// Like write(), but an interruption or a failure leaves the old file whole. Its mode stays. A link at `path`
/// that is followed keeps leading to the new file; one that is refused is itself replaced by the new file.
Outcome replace(const std::string& path, std::string_view bytes, Links links);
/// Returns once the file, or the folder's list of names, is on the device.
Outcome flush(const std::string& path);
/// The same for all that any program has written to the file system that holds `path`.
Outcome flushDevice(const std::string& path);

/// Within one file system, and over whatever file has the new name.
Outcome rename(const std::string& from, const std::string& to);
/// A regular file of up to kSettings bytes.
Outcome copy(const std::string& from, const std::string& to);
/// A file that is not there counts as removed.
Outcome remove(const std::string& path);
/// Removes a folder with all it holds, following no link.
Outcome removeTree(const std::string& path);
Outcome makeFolder(const std::string& path);

struct Status {
    std::int64_t size;
    std::time_t modified;
    bool isFolder;
};

/// Follows links.
std::optional<Status> status(const std::string& path);
bool exists(const std::string& path);
bool isFolder(const std::string& path);

/// `path` named as a folder, with its final "/": "/media/hdd" and "/media/hdd/" both give "/media/hdd/".
/// The empty text stays empty, and so never becomes the root.
inline std::string asFolder(std::string path) {
    if (!path.empty() && !path.ends_with('/'))
        path += '/';
    return path;
}

/// The names in a folder, in the file system's order; none when it can't be read.
std::vector<std::string> list(const std::string& folder);
/// The paths that match a shell pattern, sorted by their bytes.
std::vector<std::string> glob(const std::string& pattern);

/// A file system's room, in bytes.
struct Space {
    std::int64_t total;
    std::int64_t free;       ///< for root
    std::int64_t available;  ///< for everyone else
};

std::optional<Space> space(const std::string& path);

}  // namespace files
