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

    std::uint64_t in(std::string_view record) const {
        std::uint64_t number = 0;
        for (auto index = offset + size; index-- > offset;)
            number = number << 8 | static_cast<unsigned char>(record[index]);
        return number;
    }
    /// A length of two bytes, which any `std::size_t` holds.
    std::size_t length(std::string_view record) const { return static_cast<std::size_t>(in(record)); }
};

// The end record leads to the central directory, and each of its entries to a local header, which the
// member's bytes follow. Each record has a fixed part, then the variable parts whose lengths it gives.
namespace end {
constexpr std::string_view kSignature = "PK\5\6";
constexpr std::size_t kFixed = 22;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr Field kDisk{4, 2}, kDirectoryDisk{6, 2}, kEntriesHere{8, 2}, kEntries{10, 2};
constexpr Field kDirectorySize{12, 4}, kDirectory{16, 4}, kComment{20, 2};
}  // namespace end

// A zip of ZIP64 has its own end record, which a locator in front of the plain one leads to.
namespace locator {
constexpr std::string_view kSignature = "PK\6\7";
constexpr std::size_t kFixed = 20;
constexpr Field kDisk{4, 4}, kEnd{8, 8}, kDisks{16, 4};
}  // namespace locator

namespace end64 {
constexpr std::string_view kSignature = "PK\6\6";
constexpr std::size_t kFixed = 56;
constexpr std::size_t kCounted = 12;  ///< the signature and the size, which the size leaves out
constexpr Field kSize{4, 8}, kDisk{16, 4}, kDirectoryDisk{20, 4}, kEntriesHere{24, 8}, kEntries{32, 8};
constexpr Field kDirectorySize{40, 8}, kDirectory{48, 8};
}  // namespace end64

namespace entry {
constexpr std::string_view kSignature = "PK\1\2";
constexpr std::size_t kFixed = 46;
constexpr Field kMethod{10, 2}, kChecksum{16, 4}, kPackedSize{20, 4}, kSize{24, 4};
constexpr Field kName{28, 2}, kExtra{30, 2}, kComment{32, 2};
constexpr Field kDisk{34, 2}, kAttributes{38, 4}, kHeader{42, 4};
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
constexpr std::uint64_t kInZip64 = 0xFFFFFFFF;
constexpr std::uint64_t kShortInZip64 = 0xFFFF;
constexpr std::uint64_t kZip64Extension = 0x0001;  ///< the tag of its block among the extra fields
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

/// The block of the ZIP64 extension among the extra fields; nothing when there is none.
std::optional<std::string_view> zip64Extension(std::string_view extra) {
    constexpr std::size_t kBlockHead = 4;
    constexpr Field kTag{0, 2}, kLength{2, 2};
    while (extra.size() >= kBlockHead) {
        const auto length = std::min(extra.size() - kBlockHead, kLength.length(extra));
        if (kTag.in(extra) == kZip64Extension)
            return extra.substr(kBlockHead, length);
        extra.remove_prefix(kBlockHead + length);
    }
    return std::nullopt;
}

/// Replaces each of `numbers` that stands for a ZIP64 number with the next of the extension's, in order, as
/// `unzip` takes them. False when the extension lacks one.
bool resolveZip64(std::string_view extra, std::initializer_list<std::uint64_t*> numbers) {
    constexpr std::size_t kWide = 8;
    auto block = zip64Extension(extra);
    for (auto* number : numbers) {
        if (*number != kInZip64)
            continue;
        if (!block || block->size() < kWide)
            return false;
        *number = Field{0, kWide}.in(*block);
        block->remove_prefix(kWide);
    }
    return true;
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
    const auto nameLength = entry::kName.length(central);
    member.name = central.substr(entry::kFixed, nameLength);
    const auto about = [&](const char* flaw) { return "member " + shown(member.name) + " " + flaw; };

    auto size = entry::kSize.in(central);
    auto packedSize = entry::kPackedSize.in(central);
    auto position = entry::kHeader.in(central);
    if (!resolveZip64(central.substr(entry::kFixed + nameLength, entry::kExtra.length(central)),
                      {&size, &packedSize, &position}))
        return about("lacks its ZIP64 numbers");
    if (entry::kDisk.in(central) != 0)
        return about("lies on another disk");
    // Far beyond any stick, and beyond what a position in the zip can hold.
    constexpr std::uint64_t kLargest = std::uint64_t{1} << 48;
    if (packedSize > kLargest || position > kLargest)
        return about("is larger than any zip");
    if (member.name.find('\0') != std::string::npos)
        return about("has a zero byte in its name");
    if (leadsOut(member.name))
        return about("leads out of the stick");
    if (((entry::kAttributes.in(central) >> 16) & S_IFMT) == S_IFLNK)
        return about("is a link");

    const auto head = readAt(file, static_cast<off_t>(position), header::kFixed);
    if (!head.starts_with(header::kSignature))
        return about("has no local header");
    const auto localName = header::kName.length(head);
    const auto variable =
        readAt(file, static_cast<off_t>(position + header::kFixed), localName + header::kExtra.length(head));
    if (variable.size() != localName + header::kExtra.length(head))
        return about("has no local header");
    if (std::string_view(variable).substr(0, localName) != member.name)
        return about("has another name in its local header");
    auto localSize = header::kSize.in(head);
    auto localPackedSize = header::kPackedSize.in(head);
    if (!resolveZip64(std::string_view(variable).substr(localName), {&localSize, &localPackedSize}))
        return about("lacks its ZIP64 numbers in its local header");

    // A member whose sizes follow its bytes may have zeros in their place in its local header.
    const auto flags = header::kFlags.in(head);
    const bool behind = (flags & kSizesBehind) != 0;
    const auto agree = [&](std::uint64_t local, std::uint64_t inCentral) {
        return local == inCentral || (behind && local == 0);
    };
    if (header::kMethod.in(head) != entry::kMethod.in(central) ||
        !agree(header::kChecksum.in(head), entry::kChecksum.in(central)) ||
        !agree(localPackedSize, packedSize) || !agree(localSize, size))
        return about("is described otherwise in its local header");

    member.isStored = entry::kMethod.in(central) == kStored;
    // `unzip` would copy the one count, and the checksum cover the other.
    if (member.isStored && packedSize != size)
        return about("is stored, but its two sizes differ");
    member.checksum = static_cast<std::uint32_t>(entry::kChecksum.in(central));
    member.packedSize = packedSize;
    member.size = size;
    member.header = static_cast<off_t>(position);
    member.data = static_cast<off_t>(position + header::kFixed + variable.size());
    return std::nullopt;
}

/// Reads the central directory that the end record `end` leads to, and checks each member against its local
/// header, and all against the file.
std::optional<std::string> readMembers(const files::Descriptor& file, std::string_view end, off_t endStart,
                                       std::vector<Entry>& members) {
    if (end.size() < end::kFixed || end::kFixed + end::kComment.length(end) != end.size())
        return "its end record is damaged";
    auto start = end::kDirectory.in(end);
    auto count = end::kEntries.in(end);
    auto countHere = end::kEntriesHere.in(end);
    auto length = end::kDirectorySize.in(end);
    auto disks = std::pair{end::kDisk.in(end), end::kDirectoryDisk.in(end)};
    auto directoryEnd = endStart;  // where the central directory must end
    const auto locatorStart = endStart - static_cast<off_t>(locator::kFixed);
    if (const auto lead = readAt(file, locatorStart, locator::kFixed);
        lead.starts_with(locator::kSignature)) {
        const auto recordStart = locator::kEnd.in(lead);
        const auto record = readAt(file, static_cast<off_t>(recordStart), end64::kFixed);
        if (!record.starts_with(end64::kSignature) || locator::kDisk.in(lead) != 0 ||
            locator::kDisks.in(lead) != 1)
            return "its ZIP64 end record is damaged";
        if (recordStart + end64::kCounted + end64::kSize.in(record) !=
            static_cast<std::uint64_t>(locatorStart))
            return "its ZIP64 end record is not where its locator says";
        start = end64::kDirectory.in(record);
        count = end64::kEntries.in(record);
        countHere = end64::kEntriesHere.in(record);
        length = end64::kDirectorySize.in(record);
        disks = {end64::kDisk.in(record), end64::kDirectoryDisk.in(record)};
        directoryEnd = static_cast<off_t>(recordStart);
    } else if (count == kShortInZip64 || start == kInZip64 || length == kInZip64) {
        return "its ZIP64 end record is missing";
    }
    if (disks.first != 0 || disks.second != 0 || countHere != count)
        return "it spans several disks";
    if (start + length != static_cast<std::uint64_t>(directoryEnd))
        return "its central directory is not where its end record says";
    if (length > kLargestDirectory)
        return "its central directory is too large";

    const auto directory = readAt(file, static_cast<off_t>(start), static_cast<std::size_t>(length));
    std::string_view rest = directory;
    if (rest.size() != length)
        return "its central directory can't be read";
    for (std::uint64_t index = 0; index < count; ++index) {
        if (rest.size() < entry::kFixed || !rest.starts_with(entry::kSignature))
            return "its central directory is damaged";
        const auto size = entry::kFixed + entry::kName.length(rest) + entry::kExtra.length(rest) +
                          entry::kComment.length(rest);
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
        const off_t limit = index + 1 < spans.size() ? spans[index + 1].first : static_cast<off_t>(start);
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
