#include "image/directory.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "common/files.hpp"
#include "common/text.hpp"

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

// The end record leads to the central directory, and each of its entries to a local header, which the
// member's bytes follow. Each record has a fixed part, then the variable parts whose lengths it gives.
namespace end {
constexpr std::string_view kSignature = "PK\5\6";
constexpr std::size_t kFixed = 22;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr Field kDisk{4, 2}, kDirectoryDisk{6, 2}, kEntriesHere{8, 2}, kEntries{10, 2};
constexpr Field kDirectorySize{12, 4}, kDirectory{16, 4}, kComment{20, 2};
/// Stands in front of the end record of a zip that has ZIP64's.
constexpr std::string_view kZip64Locator = "PK\6\7";
constexpr std::size_t kZip64LocatorSize = 20;
}  // namespace end

namespace entry {
constexpr std::string_view kSignature = "PK\1\2";
constexpr std::size_t kFixed = 46;
constexpr Field kMethod{10, 2}, kChecksum{16, 4}, kPackedSize{20, 4}, kSize{24, 4};
constexpr Field kName{28, 2}, kExtra{30, 2}, kComment{32, 2};
constexpr Field kAttributes{38, 4}, kHeader{42, 4};
}  // namespace entry

namespace header {
constexpr std::string_view kSignature = "PK\3\4";
constexpr std::size_t kFixed = 30;
constexpr Field kFlags{6, 2}, kMethod{8, 2}, kChecksum{14, 4}, kPackedSize{18, 4}, kSize{22, 4};
constexpr Field kName{26, 2}, kExtra{28, 2};
}  // namespace header

constexpr std::uint32_t kStored = 0;
/// A flag: the checksum and the sizes follow the member's bytes, and its local header may hold zeros.
constexpr std::uint32_t kSizesBehind = 1U << 3;
/// In place of a number that lies in a ZIP64 extension.
constexpr std::uint32_t kInZip64 = 0xFFFFFFFF;
constexpr std::uint32_t kCountInZip64 = 0xFFFF;
constexpr std::uint32_t kZip64Extension = 0x0001;  ///< the tag of its block among the extra fields
/// An image has a few members; this is room for thousands, and little for the GUI's memory.
constexpr std::size_t kLargestDirectory = 1 << 20;

/// Empty unless all of it can be read.
std::string readAt(const files::Descriptor& file, off_t position, std::size_t size) {
    std::string bytes(size, '\0');
    if (::lseek(file.number(), position, SEEK_SET) < 0 || !file.readExactly(bytes))
        bytes.clear();
    return bytes;
}

struct End {
    std::string record;  ///< empty when the file has none
    off_t start;
};

/// The last end record. `unzip` takes it even when what follows it is not its comment.
End findEnd(const files::Descriptor& file, off_t size) {
    const auto length = std::clamp<off_t>(size, 0, end::kFixed + end::kLongestComment);
    const auto tail = readAt(file, size - length, static_cast<std::size_t>(length));
    const auto found = tail.rfind(end::kSignature);
    if (found == std::string::npos)
        return {.record = "", .start = 0};
    return {.record = tail.substr(found), .start = size - length + static_cast<off_t>(found)};
}

bool hasZip64Extension(std::string_view extra) {
    constexpr std::size_t kBlockHead = 4;
    constexpr Field kTag{0, 2}, kLength{2, 2};
    while (extra.size() >= kBlockHead) {
        if (kTag.in(extra) == kZip64Extension)
            return true;
        extra.remove_prefix(std::min(extra.size(), kBlockHead + kLength.in(extra)));
    }
    return false;
}

/// A name from the zip as the log may show it: it must not seem to hold the log's own items.
std::string shown(std::string_view name) {
    std::string shown(name);
    std::ranges::replace_if(
        shown, [](unsigned char c) { return c < ' ' || c == '[' || c == ']' || c == 0x7F; }, '?');
    return '"' + shown + '"';
}

/// Whether a name is absolute or climbs: whatever `unzip` would make of it, it doesn't stay where it should.
bool leadsOut(std::string_view name) {
    return name.starts_with('/') ||
           std::ranges::any_of(text::split(name, "/"), [](std::string_view part) { return part == ".."; });
}

/// Reads the member that `central`, an entry of the central directory, describes, and its local header.
/// Returns why the two can't be trusted, or nothing.
std::optional<std::string> readMember(const files::Descriptor& file, std::string_view central,
                                      Entry& member) {
    const auto nameLength = entry::kName.in(central);
    member.name = central.substr(entry::kFixed, nameLength);
    const auto about = [&](const char* flaw) { return "member " + shown(member.name) + " " + flaw; };

    const off_t position = entry::kHeader.in(central);
    member.packedSize = entry::kPackedSize.in(central);
    if (position == kInZip64 || member.packedSize == kInZip64 || entry::kSize.in(central) == kInZip64 ||
        hasZip64Extension(central.substr(entry::kFixed + nameLength, entry::kExtra.in(central))))
        return about("is in ZIP64");
    if (member.name.find('\0') != std::string::npos)
        return about("has a zero byte in its name");
    if (leadsOut(member.name))
        return about("leads out of the stick");
    if (((entry::kAttributes.in(central) >> 16) & S_IFMT) == S_IFLNK)
        return about("is a link");

    const auto head = readAt(file, position, header::kFixed);
    if (!head.starts_with(header::kSignature))
        return about("has no local header");
    const auto localName = header::kName.in(head);
    const auto variable =
        readAt(file, position + static_cast<off_t>(header::kFixed), localName + header::kExtra.in(head));
    if (variable.size() != localName + header::kExtra.in(head))
        return about("has no local header");
    if (std::string_view(variable).substr(0, localName) != member.name)
        return about("has another name in its local header");
    if (hasZip64Extension(std::string_view(variable).substr(localName)))
        return about("is in ZIP64");

    // A member whose sizes follow its bytes may have zeros in their place in its local header.
    const auto flags = header::kFlags.in(head);
    const bool behind = (flags & kSizesBehind) != 0;
    const auto agree = [&](Field local, Field inCentral) {
        const auto value = local.in(head);
        return value == inCentral.in(central) || (behind && value == 0);
    };
    if (header::kMethod.in(head) != entry::kMethod.in(central) ||
        !agree(header::kChecksum, entry::kChecksum) || !agree(header::kPackedSize, entry::kPackedSize) ||
        !agree(header::kSize, entry::kSize))
        return about("is described otherwise in its local header");

    member.isStored = entry::kMethod.in(central) == kStored;
    // `unzip` would copy the one count, and the checksum cover the other.
    if (member.isStored && member.packedSize != entry::kSize.in(central))
        return about("is stored, but its two sizes differ");
    member.checksum = entry::kChecksum.in(central);
    member.header = position;
    member.data = position + static_cast<off_t>(header::kFixed + variable.size());
    return std::nullopt;
}

/// Reads the central directory that the end record `end` leads to, and checks each member against its local
/// header, and all against the file.
std::optional<std::string> readMembers(const files::Descriptor& file, std::string_view end, off_t endStart,
                                       std::vector<Entry>& members) {
    if (end.size() < end::kFixed || end::kFixed + end::kComment.in(end) != end.size())
        return "its end record is damaged";
    const off_t start = end::kDirectory.in(end);
    const auto count = end::kEntries.in(end);
    const auto length = end::kDirectorySize.in(end);
    const auto locator =
        readAt(file, endStart - static_cast<off_t>(end::kZip64LocatorSize), end::kZip64LocatorSize);
    if (locator.starts_with(end::kZip64Locator) || count == kCountInZip64 || start == kInZip64 ||
        length == kInZip64)
        return "it is in ZIP64";
    if (end::kDisk.in(end) != 0 || end::kDirectoryDisk.in(end) != 0 || end::kEntriesHere.in(end) != count)
        return "it spans several disks";
    if (start + static_cast<off_t>(length) != endStart)
        return "its central directory is not where its end record says";
    if (length > kLargestDirectory)
        return "its central directory is too large";

    const auto directory = readAt(file, start, length);
    std::string_view rest = directory;
    if (rest.size() != length)
        return "its central directory can't be read";
    for (std::uint32_t index = 0; index < count; ++index) {
        if (rest.size() < entry::kFixed || !rest.starts_with(entry::kSignature))
            return "its central directory is damaged";
        const auto size =
            entry::kFixed + entry::kName.in(rest) + entry::kExtra.in(rest) + entry::kComment.in(rest);
        if (rest.size() < size)
            return "its central directory is damaged";
        Entry member{};
        if (auto flaw = readMember(file, rest.substr(0, size), member))
            return flaw;
        members.push_back(std::move(member));
        rest.remove_prefix(size);
    }
    if (!rest.empty())
        return "its central directory holds more than its end record counts";

    // Each member's bytes lie between its header and the next member's, and all before the directory.
    std::vector<std::pair<off_t, off_t>> spans;  // from the local header to the end of the bytes
    spans.reserve(members.size());
    for (const auto& member : members)
        spans.emplace_back(member.header, member.data + static_cast<off_t>(member.packedSize));
    std::ranges::sort(spans);
    for (std::size_t index = 0; index < spans.size(); ++index) {
        const off_t limit = index + 1 < spans.size() ? spans[index + 1].first : start;
        if (spans[index].second > limit)
            return "its members overlap";
    }
    return std::nullopt;
}

}  // namespace

Directory readDirectory(const std::string& path) {
    // On a stick that allows them, the "zip" may be a pipe or a device.
    const auto file = files::openRegularFile(path);
    struct stat facts {};
    if (!file && errno == EINVAL)
        return {.flaw = "it is no plain file"};
    if (!file || ::fstat(file.number(), &facts) != 0)
        return {.flaw = std::string("it can't be read: ") + std::strerror(errno)};

    Directory directory;
    const auto end = findEnd(file, facts.st_size);
    // Cut short, as an interrupted copy is: `unzip` would fail only after the cleaning.
    if (end.record.empty())
        return {.flaw = "it has no end record"};
    if (auto flaw = readMembers(file, end.record, end.start, directory.entries)) {
        directory.entries.clear();
        directory.flaw = std::move(*flaw);
    }
    return directory;
}

}  // namespace firmware::zip
