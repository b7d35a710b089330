/*
 * Judges paths on the stick by their names and by what is on disk, and moves files out of the way
 * of an unpack and back. The name comparisons work on whole parts, so "a/bc" does not lie in
 * "a/b". setAside() and putBack() share one layout: a file keeps its relative path below the aside
 * folder, which lies under the same top, so that a rename is enough to move it.
 */
#include "image/stick.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "common/files.hpp"
#include "common/text.hpp"

namespace firmware::stick {
namespace {

/// The parts of a path as they stand, without the empty ones and ".".
std::vector<std::string_view> partsOf(std::string_view path) {
    std::vector<std::string_view> parts;
    for (const auto part : text::split(path, "/")) {
        if (!part.empty() && part != ".")
            parts.push_back(part);
    }
    return parts;
}

/// Moves `from` to `to`, making the folders above `to` that are missing.
bool moveMaking(const std::string& from, const std::string& to) {
    // The search starts at 1 to pass over a leading slash: "/a/b/c" makes "/a", then "/a/b". A
    // folder that can't be made shows in the rename's result.
    for (auto slash = to.find('/', 1); slash != std::string::npos; slash = to.find('/', slash + 1))
        files::makeFolder(to.substr(0, slash));
    return static_cast<bool>(files::rename(from, to));
}

/// A name beside `path` that nothing holds yet, with the extension kept; empty when there is none.
std::string freeNameBeside(const std::string& path) {
    constexpr int kTries = 100;
    // Without a slash, npos + 1 wraps to 0, the start of the name.
    const auto slash = path.rfind('/') + 1;
    const auto dot = path.rfind('.');
    // A dot in a folder's name or at the start of the file's own is no extension: ".nfo" becomes
    // ".nfo.kept".
    const bool hasExtension = dot != std::string::npos && dot > slash;
    const auto stem = path.substr(0, hasExtension ? dot : path.size());
    const auto extension = hasExtension ? path.substr(dot) : "";
    for (int number = 1; number <= kTries; ++number) {
        auto name = stem + ".kept";
        if (number > 1)
            name += std::to_string(number);
        name += extension;
        struct stat facts {};
        // Only ENOENT proves the name free; lstat also finds a link that leads nowhere.
        if (::lstat(name.c_str(), &facts) != 0 && errno == ENOENT)
            return name;
    }
    return "";
}

/// Tells whether every file below `aside` + `path` is back.
bool putBackBelow(const std::string& top, const std::string& aside, const std::string& path,
                  Standing standing) {
    bool all = true;
    for (const auto& name : files::list(aside + path)) {
        const auto inner = path + name;
        struct stat facts {};
        if (::lstat((aside + inner).c_str(), &facts) != 0)
            continue;
        if (S_ISDIR(facts.st_mode)) {
            // The call stands before `&& all`, so that one failure doesn't stop the remaining
            // files from being put back.
            all = putBackBelow(top, aside, inner + "/", standing) && all;
            continue;
        }
        if (!S_ISREG(facts.st_mode))
            continue;
        auto place = top + inner;
        struct stat standingThere {};
        if (standing == Standing::Keep && ::lstat(place.c_str(), &standingThere) == 0)
            place = freeNameBeside(place);
        // An empty place means that no free name was found: the file stays aside, and the false
        // result makes putBack() keep the folder.
        all = !place.empty() && moveMaking(aside + inner, place) && all;
    }
    return all;
}

}  // namespace

std::string asStored(std::string_view name) {
    // A name of nothing but dots and spaces gives the empty string.
    const auto kept = name.find_last_not_of(". ");
    return text::lowerAscii(name.substr(0, kept == std::string_view::npos ? 0 : kept + 1));
}

std::vector<std::string> partsAsStored(std::string_view path) {
    std::vector<std::string> parts;
    for (const auto part : partsOf(path))
        parts.push_back(asStored(part));
    return parts;
}

bool liesIn(std::string_view path, std::string_view place) {
    const auto inner = partsAsStored(path);
    const auto outer = partsAsStored(place);
    // The sizes are compared first, since std::equal reads as many parts of `inner` as `outer`
    // has. An empty `place` holds every path.
    return inner.size() >= outer.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

std::optional<std::string> below(std::string_view top, std::string_view path) {
    const auto outer = partsOf(top);
    const auto inner = partsOf(path);
    // Case counts here, unlike in liesIn(). Equal paths give an empty string, not nullopt.
    if (inner.size() < outer.size() || !std::equal(outer.begin(), outer.end(), inner.begin()))
        return std::nullopt;
    std::string rest;
    for (auto part = inner.begin() + static_cast<std::ptrdiff_t>(outer.size()); part != inner.end(); ++part)
        rest.append(rest.empty() ? "" : "/").append(*part);
    return rest;
}

bool holds(const std::string& top, std::string_view path) {
    struct stat facts {};
    if (top.empty() || ::stat(top.c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode))
        return false;
    const auto device = facts.st_dev;

    auto reached = top.ends_with('/') ? top : top + "/";
    for (const auto part : text::split(path, "/")) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            return false;
        reached.append(part);
        // `reached` has no slash at its end yet: with one, lstat would follow a link instead of
        // reporting it.
        if (::lstat(reached.c_str(), &facts) != 0)
            return errno == ENOENT;  // nothing further down exists yet
        if (S_ISLNK(facts.st_mode) || facts.st_dev != device)
            return false;
        reached.push_back('/');
    }
    return true;
}

std::vector<std::string> notYetThere(const std::string& top, const std::vector<std::string>& paths) {
    const auto prefix = top.ends_with('/') ? top : top + "/";
    std::vector<std::string> missing;
    for (const auto& path : paths) {
        std::string reached;
        for (const auto part : text::split(path, "/")) {
            if (part.empty() || part == ".")
                continue;
            reached.append(reached.empty() ? "" : "/").append(part);
            struct stat facts {};
            if (::lstat((prefix + reached).c_str(), &facts) != 0) {
                // With only "a" there, "a/b/c" and "a/b/d" both stop at "a/b", which is listed
                // once.
                if (errno == ENOENT && std::ranges::find(missing, reached) == missing.end())
                    missing.push_back(reached);
                break;
            }
        }
    }
    return missing;
}

bool setAside(const std::string& top, const std::vector<std::string>& paths, const std::string& aside) {
    const auto from = files::asFolder(top);
    const auto to = from + files::asFolder(aside);
    bool moved = true;
    for (const auto& path : paths) {
        struct stat facts {};
        // A path that is absent, a folder or a link is passed over without counting as a failure;
        // so is a file listed twice, once it has moved.
        if (::lstat((from + path).c_str(), &facts) == 0 && S_ISREG(facts.st_mode))
            moved = moveMaking(from + path, to + path) && moved;
    }
    return moved;
}

void putBack(const std::string& top, const std::string& aside, Standing standing) {
    const auto to = files::asFolder(top);
    const auto from = to + files::asFolder(aside);
    // Files that could not go back keep the folder alive, so a later call can try them again.
    if (files::isFolder(from) && putBackBelow(to, from, "", standing))
        files::removeTree(from);
}

}  // namespace firmware::stick
