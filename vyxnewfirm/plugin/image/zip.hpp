#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// A firmware image as it is downloaded.
namespace firmware::zip {

/// What marks a zip as an image for USB flashing.
inline constexpr char kImageEnding[] = "_usb.zip";

/// The paths of the images in `folder`, newest first.
std::vector<std::string> imagesIn(const std::string& folder);

struct Member {
    std::int64_t size;
    std::string folder;  ///< inside the zip, ending in "/"
    std::string name;
};

/// What `unzip` lists of a zip.
struct Listing {
    std::vector<Member> members;
    bool cut = false;  ///< longer than a command may print, or take: the members are only the first
};

/// The files that have contents and lie in a folder; none when `path` is no zip.
Listing list(const std::string& path);
/// Whether `unzip` can list the zip whole; it can't unpack one that it can't list, nor can it be checked.
bool isListable(const std::string& path);

bool hasSize(const std::string& file, std::int64_t size);
/// The first of `members` that does not lie below `destination` with its size; nothing when all do.
std::optional<Member> firstMissing(const std::vector<Member>& members, const std::string& destination);

}  // namespace firmware::zip
