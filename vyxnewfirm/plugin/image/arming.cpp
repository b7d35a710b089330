#include "image/arming.hpp"

#include <algorithm>
#include <filesystem>

#include "common/files.hpp"
#include "common/text.hpp"

namespace firmware::arming {
namespace {

/// `path` with its separators single and a final "/", so that two names of one folder compare equal.
std::string normal(const std::string& path) {
    auto folder = files::asFolder(path);
    while (text::contains(folder, "//"))
        folder = text::replaceAll(folder, "//", "/");
    return folder;
}

bool isSame(const std::string& one, const std::string& other) {
    std::error_code ignored;
    return one == other || std::filesystem::equivalent(one, other, ignored);
}

/// The root holds the image itself, never a stick.
bool isReachable(const std::string& folder, const std::vector<std::string>& mountPoints) {
    return std::ranges::any_of(mountPoints, [&](const std::string& point) {
        const auto top = normal(point);
        return top != "/" && folder.starts_with(top);
    });
}

}  // namespace

std::vector<std::string> Outcome::everyDisarmed() const {
    auto folders = disarmed;
    if (logged.restored || logged.renamed)
        folders.insert(folders.begin(), loggedFolder);
    return folders;
}

Outcome disarm(const Places& places, bool thisStartToo) {
    Outcome done;
    const auto noted = places.armedThisStart.empty() ? "" : normal(places.armedThisStart);
    const auto leftAlone = [&](const std::string& folder) {
        return !thisStartToo && !noted.empty() && isSame(folder, noted);
    };
    done.leftForTheFlash = !thisStartToo && !noted.empty();

    const auto logged = places.logged.empty() ? "" : normal(places.logged);
    done.loggedFolder = logged;
    if (!logged.empty() && !leftAlone(logged) && files::isFolder(logged)) {
        done.logged = model_folder::disarm(logged);
        if (done.logged.stillArmed)
            done.stillArmed.push_back(logged);
    }

    std::vector<std::string> searched;
    if (thisStartToo && !noted.empty())
        searched.push_back(noted);
    for (const auto& point : places.mountPoints) {
        if (!places.modelFolder.empty() && normal(point) != "/")
            searched.push_back(normal(point + "/" + places.modelFolder));
    }
    std::vector<std::string> seen{logged};
    for (const auto& folder : searched) {
        if (std::ranges::find(seen, folder) != seen.end() || leftAlone(folder) || !files::isFolder(folder))
            continue;
        seen.push_back(folder);
        const auto disarmed = model_folder::disarm(folder);
        if (disarmed.restored || disarmed.renamed)
            done.disarmed.push_back(folder);
        if (disarmed.stillArmed)
            done.stillArmed.push_back(folder);
    }

    for (const auto& folder : {thisStartToo ? noted : "", places.loggedMayBeArmed ? logged : ""}) {
        if (!folder.empty() && !isReachable(folder, places.mountPoints) &&
            std::ranges::find(done.outOfReach, folder) == done.outOfReach.end())
            done.outOfReach.push_back(folder);
    }
    return done;
}

}  // namespace firmware::arming
