#include "image/model_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "failure.hpp"
#include "image/stick.hpp"

namespace firmware::model_folder {
namespace {

constexpr char kVersionFile[] = "/imageversion";
constexpr std::size_t kLongestVersion = 50;
constexpr std::string_view kEllipsis = "...";

constexpr std::array kDeviceTops{"/",           "/media/hdd/",       "/media/",
                                 "/media/usb/", "/media/mmcblk0p1/", "/media/sda1/"};

constexpr char kForce[] = "force";
constexpr char kNoForce[] = "noforce";
constexpr char kForceUpdate[] = "force.update";
constexpr char kNoForceUpdate[] = "noforce.update";
constexpr char kNote[] = "quorviforce";

constexpr std::array kMarkers{kForce, kNoForce, kForceUpdate, kNoForceUpdate, kNote};

/// The name that `member` has in `folder`, and whether it lies deeper or is a folder itself; nothing when it
/// lies elsewhere.
std::optional<std::pair<std::string, bool>> placeIn(std::string_view folder, std::string_view member) {
    const auto outer = stick::partsAsStored(folder);
    auto parts = stick::partsAsStored(member);
    if (parts.size() <= outer.size() || !std::equal(outer.begin(), outer.end(), parts.begin()))
        return std::nullopt;
    const bool deeper = parts.size() > outer.size() + 1 || member.ends_with('/');
    return std::pair{std::move(parts[outer.size()]), deeper};
}

bool isPlainFile(const std::string& path) {
    struct stat facts {};
    return ::lstat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode);
}

bool move(const std::string& prefix, const char* from, const char* to) {
    return static_cast<bool>(files::rename(prefix + from, prefix + to));
}

/// Whether a folder that holds `names` would be armed by arm().
bool armsAny(const std::vector<std::string>& names, const Disarmed& ours) {
    return std::ranges::any_of(names, [&](const std::string& name) {
        const auto stored = stick::asStored(name);
        return stored == kForce || stored == kNoForce || stored == kForceUpdate ||
               (ours.forceUpdate && stored == kNoForceUpdate);
    });
}

}  // namespace

bool hasVersion(const std::string& folder) {
    return static_cast<bool>(files::openRegularFile(folder + kVersionFile, files::Links::Refuse));
}

std::string version(const std::string& folder) {
    if (!hasVersion(folder))
        return "";
    const auto path = folder + kVersionFile;
    const auto file = files::openRegularFile(path, files::Links::Refuse);
    std::array<char, 4096> start;
    const auto count = file ? TEMP_FAILURE_RETRY(::read(file.number(), start.data(), start.size())) : -1;
    if (count < 0)
        throwErrno(path);

    const std::string_view bytes(start.data(), count);
    const auto line = text::trim(bytes.substr(0, bytes.find_first_of("\r\n")));
    if (text::length(line) <= kLongestVersion)
        return std::string(line);
    return std::string(text::head(line, kLongestVersion - kEllipsis.size())).append(kEllipsis);
}

bool isMarker(std::string_view folder, std::string_view member) {
    const auto place = placeIn(folder, member);
    return place && !place->second && std::ranges::find(kMarkers, place->first) != kMarkers.end();
}

std::string disarmed(std::string_view member) {
    const auto start = member.rfind('/') + 1;  // 0 when it lies at the top
    const auto name = stick::asStored(member.substr(start));
    const bool armed = name == kForce || name == kForceUpdate;
    return std::string(member.substr(0, start)).append(armed ? "no" : "").append(member.substr(start));
}

bool makesFolderOfKnownFile(std::string_view folder, std::string_view member) {
    const auto place = placeIn(folder, member);
    return place && place->second &&
           (place->first == kVersionFile + 1 || std::ranges::find(kMarkers, place->first) != kMarkers.end());
}

bool mayBeEmptied(const std::string& stick, const std::string& folder) {
    const auto path = stick + folder + "/";
    const auto leadsTo = [&](const std::filesystem::path& top) {
        std::error_code ignored;
        return std::filesystem::equivalent(path, top, ignored);
    };
    return files::exists(path) && !leadsTo(stick) && std::ranges::none_of(kDeviceTops, leadsTo);
}

bool removeFiles(const std::string& folder) {
    const auto prefix = folder + "/";
    bool removed = false;
    for (const auto& name : files::list(folder)) {
        if (!name.starts_with('.'))
            removed = files::remove(prefix + name) || removed;
    }
    return removed;
}

Disarmed cameArmed(std::string_view folder, std::string_view member) {
    const auto place = placeIn(folder, member);
    if (!place || place->second)
        return {};
    return {.force = place->first == kForce, .forceUpdate = place->first == kForceUpdate};
}

bool arms(std::string_view folder, std::string_view member) {
    const auto place = placeIn(folder, member);
    return place && !place->second && armsAny({place->first}, cameArmed(folder, member));
}

std::optional<std::pair<std::string, std::string>> hindranceToArming(const std::string& folder,
                                                                     const Disarmed& ours) {
    if (!files::isFolder(folder))  // it has no marker to arm
        return std::nullopt;
    const auto names = files::list(folder);
    // A folder with nothing to arm is flashed by hand, as the model's instruction says, read-only or not.
    if (armsAny(names, ours) && ::access(folder.c_str(), W_OK) != 0)
        return std::pair{folder, std::error_code(errno, std::generic_category()).message()};
    const auto prefix = files::asFolder(folder);
    for (const auto& name : names) {
        if (std::ranges::find(kMarkers, stick::asStored(name)) != kMarkers.end() &&
            !isPlainFile(prefix + name))
            return std::pair{prefix + name, std::string("not a plain file")};
    }
    return std::nullopt;
}

bool wouldArm(const std::string& folder, const Disarmed& ours) {
    return files::isFolder(folder) && armsAny(files::list(folder), ours);
}

Arming arm(const std::string& folder, const Disarmed& ours) {
    const auto prefix = folder + "/";
    Arming done;
    if (ours.forceUpdate)
        move(prefix, kNoForceUpdate, kForceUpdate);
    // The image's "force" came disarmed, and is no "noforce" of the image's.
    done.renamed = move(prefix, kNoForce, kForce) && !ours.force;
    done.armed = isArmed(prefix);
    done.noted = done.armed && files::write(prefix + kNote, "quorviforce\n", files::Links::Refuse);
    return done;
}

bool isArmed(const std::string& prefix) {
    return files::exists(prefix + kForceUpdate) || files::exists(prefix + kForce);
}

bool armedByUs(const std::string& prefix) {
    return isArmed(prefix) && files::exists(prefix + kNote);
}

Disarming disarm(const std::string& prefix) {
    Disarming done;
    done.restored = files::exists(prefix + kNote) && move(prefix, kForce, kNoForce);
    if (done.restored)
        files::remove(prefix + kNote);
    done.markers.forceUpdate = move(prefix, kForceUpdate, kNoForceUpdate);
    // Over a "noforce" that stood beside it, the renamed "force" stands for that one too: arming it again is
    // arming the folder's own "noforce".
    const bool besideNoForce = files::exists(prefix + kNoForce);
    const bool forceRenamed = move(prefix, kForce, kNoForce);
    done.markers.force = forceRenamed && !besideNoForce;
    done.renamed = forceRenamed || done.markers.forceUpdate;
    done.stillArmed = isArmed(prefix);
    files::flush(prefix);  // a forced reboot follows
    return done;
}

}  // namespace firmware::model_folder
