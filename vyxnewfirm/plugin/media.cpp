/*
 * Finds storage by looking under /media: one search picks a stick by its folder's name, the other
 * a device by the backup archive that lies on it. Nothing is remembered between calls, so each
 * answer reflects what is mounted at that moment.
 */
#include "media.hpp"

#include <vector>

#include "common/files.hpp"
#include "common/text.hpp"
#include "places.hpp"

namespace firmware::media {
namespace {

/// In the file system's order.
std::vector<std::string> folders() {
    std::vector<std::string> found;
    for (const auto& name : files::list("/media")) {
        if (auto folder = "/media/" + name + "/"; files::isFolder(folder))
            found.push_back(std::move(folder));
    }
    return found;
}

}  // namespace

std::string findStick() {
    for (const auto& folder : folders()) {
        if (text::contains(folder, "usb"))
            return folder;
    }
    // Without a folder that has "usb" in its path, the hard disk has to do, but only where its
    // folder exists; callers must expect the empty text.
    return files::exists(places::kHardDisk) ? places::kHardDisk : "";
}

std::optional<std::string> findBackup(const std::string& likely, const std::string& archiveName) {
    const auto firstWithBackup = [&](const std::vector<std::string>& devices) -> std::optional<std::string> {
        for (const auto& device : devices) {
            if (holdsBackup(device + places::kBackupFolder, archiveName))
                return device;
        }
        return std::nullopt;
    };

    if (files::exists(likely + places::kBackupFolder + archiveName))
        return likely;
    // With only the older name, the likely device comes after the usual ones.
    auto usual =
        firstWithBackup({places::kHardDisk, "/media/usb/", "/media/mmcblk0p1/", "/media/sda1/", likely});
    // A device outside the usual places is found only by this walk over every folder in /media.
    return usual ? usual : firstWithBackup(folders());
}

bool holdsBackup(const std::string& folder, const std::string& archiveName) {
    return files::exists(folder + archiveName) || files::exists(folder + places::kOlderArchive);
}

}  // namespace firmware::media
