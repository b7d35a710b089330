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
    // A stick prepared by hand holds neither a record nor the note, and is for the user's own flash. One
    // that step 4 armed since this start may have moved to another mount point, where only its note tells it.
    const auto mayTouch = [&](const std::string& folder, bool recorded) {
        return places.scope == Scope::All || (recorded && isReachable(folder, places.mountPoints)) ||
               (noted.empty() && model_folder::armedByUs(folder));
    };

    const auto logged = places.logged.empty() ? "" : normal(places.logged);
    done.loggedFolder = logged;
    if (!logged.empty() && !leftAlone(logged) && mayTouch(logged, places.loggedMayBeArmed)) {
        if (files::isFolder(logged))
            done.logged = model_folder::disarm(logged);
        if (done.logged.stillArmed)
            done.stillArmed.push_back(logged);
        done.loggedSettled = !done.logged.stillArmed && isReachable(logged, places.mountPoints);
    }

    std::vector<std::string> searched;
    if (thisStartToo && !noted.empty())
        searched.push_back(noted);
    for (const auto& point : places.mountPoints) {
        if (!places.modelFolder.empty() && normal(point) != "/")
            searched.push_back(normal(point + "/" + places.modelFolder));
    }
    std::vector<std::string> seen{logged};
    bool noteDisarmedElsewhere = false;
    for (const auto& folder : searched) {
        if (std::ranges::find(seen, folder) != seen.end() || leftAlone(folder) || !files::isFolder(folder) ||
            !mayTouch(folder, false))
            continue;
        seen.push_back(folder);
        const auto disarmed = model_folder::disarm(folder);
        if (disarmed.restored || disarmed.renamed)
            done.disarmed.push_back(folder);
        if (disarmed.stillArmed)
            done.stillArmed.push_back(folder);
        noteDisarmedElsewhere = noteDisarmedElsewhere || (disarmed.restored && !disarmed.stillArmed);
    }
    // Step 3 disarms every stick of this model before step 4 arms one, so the stick that holds the note
    // is the one that the record armed, wherever it is mounted now.
    done.loggedSettled = done.loggedSettled || noteDisarmedElsewhere;

    // A damaged log may name any path, which no boot loader flashes from.
    const auto modelFolder = places.modelFolder.empty() ? "" : normal("/" + places.modelFolder);
    const bool loggedMayBeArmed =
        places.loggedMayBeArmed && !noteDisarmedElsewhere && logged.ends_with(modelFolder);
    for (const auto& folder : {thisStartToo ? noted : "", loggedMayBeArmed ? logged : ""}) {
        if (!folder.empty() && !isReachable(folder, places.mountPoints) &&
            std::ranges::find(done.outOfReach, folder) == done.outOfReach.end())
            done.outOfReach.push_back(folder);
    }
    return done;
}

}  // namespace firmware::arming
