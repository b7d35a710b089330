#include "image/unpack.hpp"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "common/files.hpp"
#include "common/process.hpp"
#include "failure.hpp"
#include "image/checksums.hpp"
#include "image/directory.hpp"
#include "image/model_folder.hpp"
#include "image/stick.hpp"
#include "image/zip.hpp"

namespace firmware::unpack {
namespace {

/// Where the stick's own files wait while an unpack may replace them, relative to its top.
constexpr char kSetAside[] = ".quorvi-kept";

/// The member that would write over what the backup or the unpack needs, as FAT compares names: the backup
/// folder when it is on the stick, the zip itself, or the files set aside.
const zip::Entry* memberOverwriting(const std::vector<zip::Entry>& members, const Site& site,
                                    const std::string& image) {
    const auto backupFolder = stick::below(site.stick, site.backupFolder);
    const auto zipItself = stick::below(site.stick, image);
    const auto overwrites = [&](const zip::Entry& member) {
        return (backupFolder && stick::liesIn(member.name, *backupFolder)) ||
               (zipItself && stick::liesIn(member.name, *zipItself)) || stick::liesIn(member.name, kSetAside);
    };
    const auto found = std::ranges::find_if(members, overwrites);
    return found == members.end() ? nullptr : &*found;
}

/// Why the zip must not be unpacked onto the stick, if it must not. `unzip` writes each member below the
/// stick's top, and the model folder is emptied before.
std::optional<std::string> hazardOf(const zip::Directory& directory, const std::string& image,
                                    const Site& site) {
    if (!directory.flaw.empty())
        return directory.flaw;
    const auto foldsKnownFile = [&](const zip::Entry& member) {
        return model_folder::makesFolderOfKnownFile(site.folder, member.name);
    };
    if (std::ranges::any_of(directory.entries, foldsKnownFile))
        return "a marker or the version file would be a folder";
    if (!zip::isListable(image))
        return "unzip can't list it";
    // With no stick, `unzip -d ''` would write into the GUI's working folder.
    if (site.stick.empty())
        return "no stick is mounted";
    if (const auto* member = memberOverwriting(directory.entries, site, image))
        return "member \"" + member->name + "\" would overwrite the backup, the zip or the stick's files";
    if (!stick::holds(site.stick, site.folder))
        return "the model folder lies behind a link or on another file system";
    if (!stick::holds(site.stick, kSetAside))
        return "the folder of the files set aside lies behind a link or on another file system";
    const auto offStick = [&](const zip::Entry& member) { return !stick::holds(site.stick, member.name); };
    if (std::ranges::any_of(directory.entries, offStick))
        return "a member would land behind a link or on another file system";
    return std::nullopt;
}

/// Whether each member, but a folder and a marker held back, lies on the stick with the size that the zip
/// declares: `unzip` writes a member's real contents, whatever size it declares, even 0.
bool isWrittenAsDeclared(const std::vector<zip::Entry>& members, const Site& site, bool withMarkers) {
    return std::ranges::all_of(members, [&](const zip::Entry& member) {
        return member.name.ends_with('/') ||
               (!withMarkers && model_folder::isMarker(site.folder, member.name)) ||
               zip::hasSize(site.stick + member.name, static_cast<std::int64_t>(member.size));
    });
}

/// A member's name as `unzip` takes it in a list of names, which it reads as patterns.
std::string asPattern(std::string_view name) {
    std::string pattern;
    for (const char c : name) {
        if (c == '*' || c == '?' || c == '[' || c == '\\')
            pattern.push_back('\\');
        pattern.push_back(c);
    }
    return process::quote(pattern);
}

std::string patterns(const std::vector<std::string>& names) {
    std::string words;
    for (const auto& name : names)
        words += " " + asPattern(name);
    return words;
}

/// How the writing of the image ended.
enum class Unpacked { Whole, Failed, Mismatching, Unrecorded, Kept };

/// One unpack of one zip.
class Unpack {
public:
    Unpack(const std::string& image, const Site& site, const Hooks& hooks)
        : image_(image), site_(site), hooks_(hooks) {}

    Outcome run();

private:
    Outcome ontoStick();
    Unpacked unzip(const std::vector<zip::Entry>& members);
    /// Whether all but the markers lie on the stick as the zip lists them.
    bool imageIsUnpacked() const;
    /// Removes what a failed unpack made: `made` is what was not there before, relative to the stick.
    void discardRemains(const std::vector<std::string>& made) const;
    void disarmModelFolder() const;
    /// The figures of a stick that is too full; nothing when it has room.
    std::optional<Outcome> lackOfRoom() const;

    std::string modelFolder() const { return site_.stick + site_.folder; }

    const std::string& image_;
    const Site& site_;
    const Hooks& hooks_;
};

Outcome Unpack::run() {
    Outcome outcome{};
    try {
        outcome = ontoStick();
    } catch (...) {
        disarmModelFolder();
        throw;
    }
    // Whatever the folder holds now is no image that was chosen and checked.
    if (outcome.ending != Ending::Whole)
        disarmModelFolder();
    return outcome;
}

Outcome Unpack::ontoStick() {
    const auto& stick = site_.stick;

    if (!files::exists(image_))
        return {Ending::ZipMissing};
    const auto directory = zip::readDirectory(image_);
    if (auto hazard = hazardOf(directory, image_, site_))
        return {Ending::Refused, std::move(*hazard)};

    // What a power cut in an earlier unpack left aside.
    stick::putBack(stick, kSetAside);
    if (model_folder::mayBeEmptied(stick, site_.folder)) {
        hooks_.emptying();
        model_folder::removeFiles(modelFolder());
    }
    if (auto lack = lackOfRoom())
        return *lack;

    // A folder that was not emptied may hold an older image's marker, which must not stand beside a part of
    // this one. The markers are put back in their armed form only once the image is whole.
    disarmModelFolder();
    std::vector<std::string> names;
    std::vector<std::string> outside;  // what may replace a file of the user's, which a failure must keep
    const bool hasFolder = !stick::partsAsStored(site_.folder).empty();
    for (const auto& member : directory.entries) {
        names.push_back(member.name);
        if (!hasFolder || !stick::liesIn(member.name, site_.folder))
            outside.push_back(member.name);
    }
    const auto made = stick::notYetThere(stick, names);
    const auto undo = [&] {
        discardRemains(made);
        stick::putBack(stick, kSetAside);
    };

    auto unpacked = Unpacked::Failed;
    try {
        if (stick::setAside(stick, outside, kSetAside))
            unpacked = unzip(directory.entries);
    } catch (...) {
        undo();
        throw;
    }
    if (unpacked == Unpacked::Whole || unpacked == Unpacked::Kept) {
        files::removeTree(stick + kSetAside);
        return {unpacked == Unpacked::Whole ? Ending::Whole : Ending::Kept};
    }

    // Step 1 would offer what is left as a ready image, and the next boot flash it.
    undo();
    switch (unpacked) {
        case Unpacked::Unrecorded: return {Ending::Unrecorded};
        case Unpacked::Mismatching: return {Ending::Mismatching};
        default: return {Ending::Failed};
    }
}

Unpacked Unpack::unzip(const std::vector<zip::Entry>& members) {
    // The markers come last: until the rest is written, flushed and checked, none may arm the boot loader,
    // which would flash whatever part of the image a power cut left. Nor may one arm it before the record
    // names the stick, since the new image could not disarm it.
    std::vector<std::string> markers;
    for (const auto& member : members) {
        if (model_folder::isMarker(site_.folder, member.name))
            markers.push_back(member.name);
    }
    const auto command = "unzip -o -d " + process::quote(site_.stick) + " " + process::quote(image_);

    // Side by side, the two read the zip off the stick only once. The GUI's thread checks while unzip works,
    // and no thread of its own starts: a child forked beside one can hang where the kernel's fork is
    // emulated.
    std::optional<process::Child> unzipping;
    try {
        unzipping.emplace(process::shell(command + (markers.empty() ? "" : " -x" + patterns(markers))));
    } catch (const std::system_error&) {  // judged as any failure of unzip
    }
    const bool damaged = zip::hasDamagedStoredMember(image_, members);
    bool unzipped =
        unzipping && unzipping->wait() == 0 && !damaged && isWrittenAsDeclared(members, site_, false);
    files::flushDevice(site_.stick);
    bool markersUnpacked = markers.empty();
    bool recorded = false;
    if (unzipped && !markersUnpacked && imageIsUnpacked()) {
        switch (hooks_.record()) {
            case Record::Written: break;
            case Record::Withheld: return Unpacked::Kept;
            case Record::Failed: return Unpacked::Unrecorded;
        }
        recorded = true;
        markersUnpacked =
            hooks_.runs(command + patterns(markers)) && isWrittenAsDeclared(members, site_, true);
        files::flushDevice(site_.stick);
    }

    // Markers held back are no mismatch: the rest tells whether files are missing, or unzip failed.
    const bool matches = markersUnpacked ? hooks_.isUnpacked(image_, site_.stick)
                                         : imageIsUnpacked() || hooks_.isUnpacked(image_, site_.stick);
    // A zip that has gone with its stick lists nothing, and so passes the comparison.
    const bool whole = matches && unzipped && markersUnpacked && files::exists(image_);
    if (!matches)
        return Unpacked::Mismatching;
    if (!whole)
        return Unpacked::Failed;
    if (recorded)
        return Unpacked::Whole;
    switch (hooks_.record()) {
        case Record::Written: return Unpacked::Whole;
        case Record::Withheld: return Unpacked::Kept;
        case Record::Failed: break;
    }
    return Unpacked::Unrecorded;
}

bool Unpack::imageIsUnpacked() const {
    if (!files::exists(image_))  // a zip that has gone with its stick lists nothing
        return false;
    auto members = zip::members(image_);
    std::erase_if(members, [&](const zip::Member& member) {
        return model_folder::isMarker(site_.folder, member.folder + member.name);
    });
    return !zip::firstMissing(members, site_.stick);
}

void Unpack::discardRemains(const std::vector<std::string>& made) const {
    bool removed = false;
    for (const auto& path : made) {
        const auto remains = site_.stick + path;
        removed = (files::exists(remains) && files::removeTree(remains)) || removed;
    }
    if (removed)
        hooks_.discarded();
}

void Unpack::disarmModelFolder() const {
    if (stick::holds(site_.stick, site_.folder))  // else the markers' changes would be made off the stick
        model_folder::disarm(modelFolder() + "/");
}

std::optional<Outcome> Unpack::lackOfRoom() const {
    constexpr double kMarginPercent = 40;

    const double freeMb = hooks_.freeKiB(site_.stick) / 1024;
    const auto facts = files::status(image_);
    if (!facts)
        throwErrno(image_);
    const double zipMb = static_cast<double>(facts->size) / 1024 / 1024;
    const double neededMb = zipMb + zipMb * kMarginPercent / 100;
    if (freeMb >= neededMb)
        return std::nullopt;
    return Outcome{.ending = Ending::NoRoom, .freeMb = freeMb, .neededMb = neededMb};
}

}  // namespace

Outcome ontoStick(const std::string& zip, const Site& site, const Hooks& hooks) {
    return Unpack(zip, site, hooks).run();
}

}  // namespace firmware::unpack
