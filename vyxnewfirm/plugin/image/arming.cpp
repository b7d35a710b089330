#include "image/arming.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <unordered_set>

#include "common/files.hpp"
#include "common/text.hpp"

namespace firmware::arming {

std::string normal(const std::string& path) {
    auto folder = files::asFolder(path);
    while (text::contains(folder, "//"))
        folder = text::replaceAll(folder, "//", "/");
    return folder;
}

namespace {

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

/// A mounted partition's top and the identity of the stick there, read once for a disarm: a log may name
/// thousands of folders.
struct Top {
    std::string path;
    std::string stick;  ///< empty when it holds none
};
using Tops = std::vector<Top>;

Tops topsOf(const std::vector<std::string>& mountPoints) {
    Tops tops;
    for (const auto& point : mountPoints) {
        auto top = normal(point);
        if (top == "/")
            continue;
        const auto held = files::read(top + kIdentityFile, files::kFewLines, files::Links::Refuse);
        tops.push_back({std::move(top), held ? std::string(text::trim(*held)) : ""});
    }
    return tops;
}

bool holdsStick(const Tops& tops, const std::string& top, const std::string& stick) {
    return !top.empty() && std::ranges::any_of(tops, [&](const Top& each) {
        return each.path == top && !each.stick.empty() && each.stick == stick;
    });
}

/// The top where the stick `stick` is mounted; empty when it is on none.
std::string whereIs(const Tops& tops, const std::string& stick) {
    const auto found =
        std::ranges::find_if(tops, [&](const Top& each) { return !stick.empty() && each.stick == stick; });
    return found == tops.end() ? "" : found->path;
}

/// Whether the folder's stick is mounted there: for an older record any stick, else the one that it armed.
bool isHere(const Recorded& record, const std::vector<std::string>& mountPoints, const Tops& tops) {
    const auto top = topOf(normal(record.folder), mountPoints);
    return record.stick.empty() ? !top.empty() : holdsStick(tops, top, record.stick);
}

/// Whether the stick that `record` armed is mounted, at its folder's mount point or moved to another.
bool isReached(const Recorded& record, const std::vector<std::string>& mountPoints, const Tops& tops) {
    if (record.stick.empty())
        return isHere(record, mountPoints, tops);
    return !whereIs(tops, record.stick).empty();
}

std::string key(const Recorded& record) {
    return record.folder + '\n' + record.stick;
}

std::vector<Recorded> unreached(const Places& places, bool thisStartToo, const Tops& tops) {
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
    std::unordered_set<std::string> seen;
    for (auto& record : records) {
        record.folder = normal(record.folder);
        if (record.folder.ends_with(modelFolder) && !isReached(record, places.mountPoints, tops) &&
            seen.insert(key(record)).second)
            found.push_back(std::move(record));
    }
    return found;
}

/// Tells, for each stick that the record or a lost line names and that is mounted, whether `done` has
/// left it disarmed.
template <typename LeftAlone>
void settle(Outcome& done, const Places& places, const Tops& tops, const LeftAlone& leftAlone) {
    std::vector<Recorded> named(places.lost);
    if (places.loggedMayBeArmed)
        named.push_back({places.logged, places.loggedStick});
    std::unordered_set<std::string> told;
    std::size_t stuckNamed = 0;
    for (const auto& record : named) {
        const auto top = whereIs(tops, record.stick);
        if (top.empty() || !told.insert(record.stick).second)
            continue;
        const auto recorded = normal(record.folder);
        const auto folder = recorded.starts_with(top) ? recorded : normal(top + "/" + places.modelFolder);
        const bool stuck = std::ranges::find(done.stillArmed, folder) != done.stillArmed.end();
        // Armed and not searched: left for the flash that step 4 announced, or not this disarm's to touch.
        if (leftAlone(folder) || (!stuck && model_folder::isArmed(folder)))
            continue;
        if (stuck)
            done.unsettled.push_back({folder, record.stick});
        else
            done.settled.push_back(record.stick);
        stuckNamed += stuck ? 1 : 0;
    }
    done.strandedUnnamed =
        done.strandedUnnamed || stuckNamed < done.stillArmed.size() ||
        std::ranges::any_of(done.unsettled, [](const Recorded& each) { return each.stick.empty(); });
}

/// Adds to `done` the records whose stick is on no mounted partition. An older record names no stick, and
/// `settledElsewhere` tells that it was found disarmed at another mount point.
void noteUnreached(Outcome& done, std::vector<Recorded> records, const Places& places,
                   bool settledElsewhere) {
    const auto logged = places.logged.empty() ? "" : normal(places.logged);
    std::unordered_set<std::string> outOfReach;
    for (auto& record : records) {
        const bool isLogged = record.folder == logged && record.stick == places.loggedStick;
        if (isLogged && places.loggedStick.empty() && settledElsewhere)
            continue;
        if (outOfReach.insert(record.folder).second)
            done.outOfReach.push_back(record.folder);
        done.unsettled.push_back(std::move(record));
    }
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
    return unreached(places, thisStartToo, topsOf(places.mountPoints));
}

bool armedOn(const Places& places, const std::optional<std::vector<std::string>>& sticks) {
    if (places.modelFolder.empty())
        return false;
    const auto noted = places.armedThisStart.empty() ? "" : normal(places.armedThisStart);
    // What step 4 armed since this start is for the flash that it announced.
    const auto isArmed = [&](const std::string& folder) {
        return !(!noted.empty() && isSame(folder, noted)) && model_folder::isArmed(folder);
    };
    const auto isOneOf = [&](const Top& top) {
        return !sticks || (!top.stick.empty() && std::ranges::find(*sticks, top.stick) != sticks->end());
    };
    const auto tops = topsOf(places.mountPoints);
    return (!sticks && !places.logged.empty() && isArmed(normal(places.logged))) ||
           std::ranges::any_of(tops, [&](const Top& top) {
               return isOneOf(top) && isArmed(normal(top.path + "/" + places.modelFolder));
           });
}

std::vector<std::string> notArmedNow(const Places& places) {
    Outcome found;
    const auto noted = places.armedThisStart.empty() ? "" : normal(places.armedThisStart);
    settle(found, places, topsOf(places.mountPoints),
           [&](const std::string& folder) { return !noted.empty() && isSame(folder, noted); });
    return found.settled;
}

std::vector<std::string> Outcome::everyDisarmed() const {
    auto folders = disarmed;
    if (logged.restored || logged.renamed)
        folders.insert(folders.begin(), loggedFolder);
    return folders;
}

Outcome disarm(const Places& places, bool thisStartToo) {
    Outcome done;
    const auto tops = topsOf(places.mountPoints);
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
        !logged.empty() && (places.loggedStick.empty() || isHere(loggedRecord, places.mountPoints, tops));
    done.loggedFolder = logged;
    if (loggedIsHere && !leftAlone(logged) &&
        mayTouch(logged, places.loggedMayBeArmed && isReached(loggedRecord, places.mountPoints, tops))) {
        if (files::isFolder(logged))
            done.logged = model_folder::disarm(logged);
        done.renamed.emplace_back(logged, done.logged.markers);
        if (done.logged.stillArmed)
            done.stillArmed.push_back(logged);
        done.loggedSettled = !done.logged.stillArmed && isReached(loggedRecord, places.mountPoints, tops);
    }

    struct Searched {
        std::string folder;
        bool recorded;  ///< a record names it as possibly armed
    };
    std::vector<Searched> searched;
    if (thisStartToo && !noted.empty())
        searched.push_back({noted, true});
    for (const auto& record : places.lost) {
        if (record.stick.empty() || isHere(record, places.mountPoints, tops))
            searched.push_back({normal(record.folder), true});
    }
    for (const auto& top : tops) {
        // The stick that the log's record armed, or a lost one, may have moved to another mount point; if
        // the record's was armed since this start, it is for the flash that step 4 announced.
        const bool holdsLogged = places.loggedMayBeArmed && !places.loggedStick.empty() &&
                                 !leftAlone(logged) && top.stick == places.loggedStick;
        const bool holdsLost =
            !top.stick.empty() &&
            std::ranges::any_of(places.lost, [&](const Recorded& lost) { return lost.stick == top.stick; });
        if (!places.modelFolder.empty())
            searched.push_back({normal(top.path + "/" + places.modelFolder), holdsLogged || holdsLost});
    }
    std::unordered_set<std::string> seen{loggedIsHere ? logged : ""};
    // Whether the stick that the log's record armed was found disarmed at another mount point. An older
    // record names no stick: step 3 disarms every stick of this model before step 4 arms one, so there the
    // stick that holds the note is the one that the record armed.
    bool settledElsewhere = false;
    for (const auto& [folder, recorded] : searched) {
        if (seen.contains(folder) || leftAlone(folder) || !files::isFolder(folder) ||
            !mayTouch(folder, recorded))
            continue;
        seen.insert(folder);
        const auto disarmed = model_folder::disarm(folder);
        done.renamed.emplace_back(folder, disarmed.markers);
        if (disarmed.restored || disarmed.renamed)
            done.disarmed.push_back(folder);
        if (disarmed.stillArmed)
            done.stillArmed.push_back(folder);
        const bool isLoggedStick =
            places.loggedStick.empty()
                ? disarmed.restored
                : holdsStick(tops, topOf(folder, places.mountPoints), places.loggedStick);
        settledElsewhere = settledElsewhere || (isLoggedStick && !disarmed.stillArmed);
    }
    done.loggedSettled = done.loggedSettled || settledElsewhere;

    noteUnreached(done, unreached(places, thisStartToo, tops), places, settledElsewhere);
    settle(done, places, tops, leftAlone);
    return done;
}

}  // namespace firmware::arming
