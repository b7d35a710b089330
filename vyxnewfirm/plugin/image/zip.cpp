#include "image/zip.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>

#include "common/text.hpp"
#include "image/directory.hpp"
#include "shell/line.hpp"
#include "shell/tools.hpp"

namespace firmware::zip {
namespace {

/// A line of the listing is the size, the date, the time, three blanks and the path, which may hold blanks.
std::optional<Member> parse(std::string_view line) {
    constexpr std::string_view kGap = "   ";

    const auto columns = text::words(line);
    if (columns.size() < 4 || !text::contains(columns[2], ":"))
        return std::nullopt;
    const auto size = text::toInteger(columns[0]);
    if (!size)
        return std::nullopt;

    auto path = line.substr(columns[2].data() + columns[2].size() - line.data());
    path = path.starts_with(kGap) ? path.substr(kGap.size()) : text::trimLeft(path);
    const auto nameStart = path.rfind('/') + 1;
    return Member{*size, std::string(path.substr(0, nameStart)), std::string(path.substr(nameStart))};
}

/// `unzip` lists the sizes of its local headers, in their order, and so the mark of a size that stands in a
/// ZIP64 extension. The directory has the size itself.
void resolveZip64Sizes(const std::string& path, std::vector<Member>& listed) {
    constexpr std::int64_t kInZip64 = 0xFFFFFFFF;
    if (std::ranges::none_of(listed, [](const Member& member) { return member.size == kInZip64; }))
        return;
    auto entries = readDirectory(path).entries;
    if (entries.size() != listed.size())
        return;
    std::ranges::sort(entries, {}, &Entry::header);
    for (std::size_t index = 0; index < listed.size(); ++index) {
        if (listed[index].size == kInZip64)
            listed[index].size = static_cast<std::int64_t>(entries[index].size);
    }
}

Listing listing(const std::string& path) {
    const auto output = shell::outputOf({"unzip", "-l", shell::operand(path)});
    // The last line of a cut listing is a fragment, which would read as another member.
    const auto whole =
        std::string_view(output.text).substr(0, output.cut ? output.text.rfind('\n') + 1 : std::string::npos);
    const auto lines = text::lines(whole);
    std::vector<Member> found;
    // A line a member, and a few more. Grown as it filled, the list would briefly take three times its size
    // beside the whole listing: the most that a check of thousands of members holds.
    found.reserve(lines.size());
    for (const auto line : lines) {
        if (auto member = parse(line))
            found.push_back(std::move(*member));
    }
    resolveZip64Sizes(path, found);
    return {.members = std::move(found), .cut = output.cut};
}

/// A byte of a name as the listing shows it: "?" for each that `unzip` would not print, such as those of an
/// accented letter.
char asShown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < ' ' || byte >= 0x7F ? '?' : c;
}

/// Orders names by the way the listing shows them.
bool isShownBefore(std::string_view one, std::string_view other) {
    return std::ranges::lexicographical_compare(one, other, {}, asShown, asShown);
}

/// The folders that a check meets, each listed once, so that its cost grows with the members alone.
class Folders {
public:
    /// The names in `folder` that the listing shows as `shown`.
    std::span<const std::string> shownAs(const std::string& folder, std::string_view shown) {
        auto [place, isNew] = sortedNames_.try_emplace(folder);
        if (isNew) {
            place->second = files::list(folder);
            std::ranges::sort(place->second, isShownBefore);
        }
        const auto [first, last] =
            std::equal_range(place->second.begin(), place->second.end(), shown, isShownBefore);
        return {first, last};
    }

private:
    std::unordered_map<std::string, std::vector<std::string>> sortedNames_;
};

bool liesBelow(const std::string& folder, std::string_view listed, std::int64_t size, Folders& folders) {
    if (!text::contains(listed, "?"))
        return hasSize(folder + std::string(listed), size);

    const auto first = text::before(listed, "/");
    const auto rest = text::after(listed, "/");
    if (!text::contains(first, "?"))
        return liesBelow(folder + std::string(first) + "/", rest, size, folders);
    return std::ranges::any_of(folders.shownAs(folder, first), [&](const std::string& name) {
        return first == listed ? hasSize(folder + name, size)
                               : liesBelow(folder + name + "/", rest, size, folders);
    });
}

}  // namespace

std::vector<std::string> imagesIn(const std::string& folder) {
    auto names = files::list(folder);
    std::sort(names.begin(), names.end());

    std::multimap<std::time_t, std::string, std::greater<>> byAge;
    for (const auto& name : names) {
        if (!name.starts_with("quorvi") || !name.ends_with(".zip") ||
            !text::lowerAscii(name).ends_with(kImageEnding))
            continue;
        if (const auto facts = files::status(folder + name); facts && !facts->isFolder)
            byAge.emplace(facts->modified, folder + name);
    }

    std::vector<std::string> paths;
    for (auto& [modified, path] : byAge)
        paths.push_back(std::move(path));
    return paths;
}

Listing list(const std::string& path) {
    auto found = listing(path);
    std::erase_if(found.members,
                  [](const Member& member) { return member.size <= 0 || member.folder.empty(); });
    return found;
}

bool isListable(const std::string& path) {
    const auto output = shell::outputOf({"unzip", "-l", shell::operand(path)});
    return output.status == 0 && !output.cut;
}

bool hasSize(const std::string& file, std::int64_t size) {
    const auto facts = files::status(file);
    return facts && facts->size == size;
}

std::optional<Member> firstMissing(const std::vector<Member>& members, const std::string& destination) {
    Folders folders;
    for (const auto& member : members) {
        if (!liesBelow(destination, member.folder + member.name, member.size, folders))
            return member;
    }
    return std::nullopt;
}

}  // namespace firmware::zip
