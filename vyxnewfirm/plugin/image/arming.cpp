#include "image/arming.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>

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

/// The top of the mounted partition that holds `folder`; empty when none does. The root holds the image
/// itself, never a stick.
std::string topOf(const std::string& folder, const std::vector<std::string>& mountPoints) {
    std::string found;
    for (const auto& point : mountPoints) {
        const auto top = normal(point);
        if (top != "/" && folder.starts_with(top) && top.size() > found.size())
            found = top;
    }
    return found;
}

/// What identify() writes: the stick is outside input, and its identity goes into the log.
bool isIdentity(std::string_view text) {
    constexpr std::size_t kLongest = 64;
    return !text.empty() && text.size() <= kLongest &&
           std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool holdsStick(const std::string& top, const std::string& stick) {
    const auto held =
        top.empty() ? std::nullopt : files::read(top + kIdentityFile, files::kFewLines, files::Links::Refuse);
    return held && text::trim(*held) == stick;
}

/// Whether the folder's stick is mounted there: for an older record any stick, else the one that it armed.
bool isHere(const Recorded& record, const std::vector<std::string>& mountPoints) {
    const auto top = topOf(normal(record.folder), mountPoints);
    return record.stick.empty() ? !top.empty() : holdsStick(top, record.stick);
}

/// Whether the stick that `record` armed is mounted, at its folder's mount point or moved to another.
bool isReached(const Recorded& record, const std::vector<std::string>& mountPoints) {
    if (record.stick.empty())
        return isHere(record, mountPoints);
    return std::ranges::any_of(mountPoints, [&](const std::string& point) {
        return normal(point) != "/" && holdsStick(normal(point), record.stick);
    });
}

}  // namespace

Identity identify(const std::string& stick) {
    const auto top = normal(stick);
    if (top.empty())
        return {};
    const auto path = top + kIdentityFile;
    if (const auto held = files::read(path, files::kFewLines, files::Links::Refuse)) {
        if (const auto identity = text::trim(*held); isIdentity(identity))
            return {std::string(identity), false};
    }
    std::string identity;
    try {
        std::random_device source;
        identity = fmt::format("{:08x}{:08x}", source(), source());
    } catch (const std::exception&) {  // no source of randomness: the record names no identity
        return {};
    }
    // On the stick before the record that names it, or a power cut would leave a record that no stick fits.
    const bool written =
        files::write(path, identity + "\n", files::Links::Refuse) && files::flush(path) && files::flush(top);
    return written ? Identity{identity, true} : Identity{};
}

void forget(const std::string& stick) {
    files::remove(normal(stick) + kIdentityFile);
}

std::vector<Recorded> unreached(const Places& places, bool thisStartToo) {
    const auto logged = normal(places.logged);
    std::vector<Recorded> records;
    if (thisStartToo && !places.armedThisStart.empty()) {
        const auto noted = normal(places.armedThisStart);
        records.push_back({noted, isSame(noted, logged) ? places.loggedStick : ""});
    }
    if (places.loggedMayBeArmed && !logged.empty())
        records.push_back({logged, places.loggedStick});
    records.insert(records.end(), places.lost.begin(), places.lost.end());

    // A damaged log may name any path, which no boot loader flashes from.
    const auto modelFolder = normal("/" + places.modelFolder);
    std::vector<Recorded> found;
    for (auto& record : records) {
        record.folder = normal(record.folder);
        if (!record.folder.ends_with(modelFolder))
            continue;
        const auto same = [&](const Recorded& other) {
            return other.folder == record.folder && other.stick == record.stick;
        };
        if (!isReached(record, places.mountPoints) && std::ranges::none_of(found, same))
            found.push_back(std::move(record));
    }
    return found;
}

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
        return places.scope == Scope::All || recorded || (noted.empty() && model_folder::armedByUs(folder));
    };

    const auto logged = places.logged.empty() ? "" : normal(places.logged);
    const Recorded loggedRecord{logged, places.loggedStick};
    // Another stick at the log's folder is searched as any other, and not disarmed in the record's name.
    const bool loggedIsHere =
        !logged.empty() && (places.loggedStick.empty() || isHere(loggedRecord, places.mountPoints));
    done.loggedFolder = logged;
    if (loggedIsHere && !leftAlone(logged) &&
        mayTouch(logged, places.loggedMayBeArmed && isReached(loggedRecord, places.mountPoints))) {
        if (files::isFolder(logged))
            done.logged = model_folder::disarm(logged);
        done.renamed.emplace_back(logged, done.logged.markers);
        if (done.logged.stillArmed)
            done.stillArmed.push_back(logged);
        done.loggedSettled = !done.logged.stillArmed && isReached(loggedRecord, places.mountPoints);
    }

    struct Searched {
        std::string folder;
        bool recorded;  ///< a record names it as possibly armed
    };
    std::vector<Searched> searched;
    if (thisStartToo && !noted.empty())
        searched.push_back({noted, true});
    for (const auto& record : places.lost) {
        if (record.stick.empty() || isHere(record, places.mountPoints))
            searched.push_back({normal(record.folder), true});
    }
    for (const auto& point : places.mountPoints) {
        // The stick that the log's record armed may have moved to another mount point; if it was armed
        // since this start, it is for the flash that step 4 announced.
        const bool holdsLogged = places.loggedMayBeArmed && !places.loggedStick.empty() &&
                                 !leftAlone(logged) && holdsStick(normal(point), places.loggedStick);
        if (!places.modelFolder.empty() && normal(point) != "/")
            searched.push_back({normal(point + "/" + places.modelFolder), holdsLogged});
    }
    std::vector<std::string> seen{loggedIsHere ? logged : ""};
    // Whether the stick that the log's record armed was found disarmed at another mount point. An older
    // record names no stick: step 3 disarms every stick of this model before step 4 arms one, so there the
    // stick that holds the note is the one that the record armed.
    bool settledElsewhere = false;
    for (const auto& [folder, recorded] : searched) {
        if (std::ranges::find(seen, folder) != seen.end() || leftAlone(folder) || !files::isFolder(folder) ||
            !mayTouch(folder, recorded))
            continue;
        seen.push_back(folder);
        const auto disarmed = model_folder::disarm(folder);
        done.renamed.emplace_back(folder, disarmed.markers);
        if (disarmed.restored || disarmed.renamed)
            done.disarmed.push_back(folder);
        if (disarmed.stillArmed)
            done.stillArmed.push_back(folder);
        const bool isLoggedStick = places.loggedStick.empty()
                                       ? disarmed.restored
                                       : holdsStick(topOf(folder, places.mountPoints), places.loggedStick);
        settledElsewhere = settledElsewhere || (isLoggedStick && !disarmed.stillArmed);
    }
    done.loggedSettled = done.loggedSettled || settledElsewhere;

    for (auto& record : unreached(places, thisStartToo)) {
        const bool isLogged = record.folder == logged && record.stick == places.loggedStick;
        if (isLogged && places.loggedStick.empty() && settledElsewhere)
            continue;
        if (std::ranges::find(done.outOfReach, record.folder) == done.outOfReach.end())
            done.outOfReach.push_back(std::move(record.folder));
    }
    return done;
}

}  // namespace firmware::arming
