#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The USB stick. It is outside input: a folder on it may be a link, or another file system mounted there.
namespace firmware::stick {

/// Whether `path`, relative to the stick's `top`, passes through no link and stays on the stick's file
/// system, as far as it exists. The top itself may be a link to the mount point.
bool holds(const std::string& top, std::string_view path);

// Most sticks are FAT, which ignores case and drops a name's trailing dots and spaces: "Force ." is stored as
// "force". Every name that guards the markers, the version file or a folder is compared as it would be
// stored.

/// One part of a path as FAT would store it, folded so that equal results name the same file.
std::string asStored(std::string_view name);
/// The parts of `path` as FAT would store them, without the empty ones and ".".
std::vector<std::string> partsAsStored(std::string_view path);
/// Whether `path` is `place` or lies below it, as FAT compares names. Both are relative to the same top.
bool liesIn(std::string_view path, std::string_view place);
/// `path` relative to the folder `top`, part by part as it stands; nothing when it lies elsewhere.
std::optional<std::string> below(std::string_view top, std::string_view path);

/// Of each of `paths`, relative to the stick's `top`, the shortest start that is not there yet: the files and
/// folders that writing them all would make. Each is given once, relative to `top`.
std::vector<std::string> notYetThere(const std::string& top, const std::vector<std::string>& paths);

/// Moves each file that writing `paths` would replace into the folder `aside`, at the same place below it, so
/// that putBack() can undo the writing. All are relative to the stick's `top`. Returns false when one could
/// not be moved; what was moved stays aside.
bool setAside(const std::string& top, const std::vector<std::string>& paths, const std::string& aside);
/// What putBack() does where something stands in a file's place.
enum class Standing {
    Replace,  ///< it is what the unpack that set the file aside wrote
    Keep,     ///< it may have changed since: the file goes beside it, as "name.kept.ext"
};

/// Puts every file in `aside` back in its place and removes the folder, once every file is out of it.
void putBack(const std::string& top, const std::string& aside, Standing standing);

}  // namespace firmware::stick
