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

/// At the top of the stick, where neither an unpack nor a disarm removes it, so that a power cut between a
/// disarm and the next record can't make a stranger of the stick.
constexpr char kIdentityFile[] = ".quorvi-stick";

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

    std::vector<Recorded> found;
    for (auto& record : records) {
        record.folder = normal(record.folder);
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

    const auto logged = places.logged.empty() ? "" : normal(places.logged);
    // Another stick at the log's folder is searched as any other, and not disarmed in the record's name.
    const bool loggedIsHere = !logged.empty() && (places.loggedStick.empty() ||
                                                  isHere({logged, places.loggedStick}, places.mountPoints));
    done.loggedFolder = logged;
    if (loggedIsHere && !leftAlone(logged) && files::isFolder(logged)) {
        done.logged = model_folder::disarm(logged);
        if (done.logged.stillArmed)
            done.stillArmed.push_back(logged);
    }

    std::vector<std::string> searched;
    if (thisStartToo && !noted.empty())
        searched.push_back(noted);
    for (const auto& record : places.lost) {
        if (record.stick.empty() || isHere(record, places.mountPoints))
            searched.push_back(normal(record.folder));
    }
    for (const auto& point : places.mountPoints) {
        if (!places.modelFolder.empty() && normal(point) != "/")
            searched.push_back(normal(point + "/" + places.modelFolder));
    }
    std::vector<std::string> seen{loggedIsHere ? logged : ""};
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

    for (auto& record : unreached(places, thisStartToo)) {
        if (std::ranges::find(done.outOfReach, record.folder) == done.outOfReach.end())
            done.outOfReach.push_back(std::move(record.folder));
    }
    return done;
}

}  // namespace firmware::arming
