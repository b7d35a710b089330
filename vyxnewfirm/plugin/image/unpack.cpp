#include "image/unpack.hpp"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "common/files.hpp"
#include "common/process.hpp"
#include "failure.hpp"
#include "image/arming.hpp"
#include "image/checksums.hpp"
#include "image/directory.hpp"
#include "image/model_folder.hpp"
#include "image/stick.hpp"
#include "image/zip.hpp"

namespace firmware::unpack {
namespace {

/// Where the stick's own files wait while an unpack may replace them, relative to its top. They are put back
/// when the unpack fails, or by the next one after a power cut.
constexpr char kSetAside[] = ".quorvi-kept";
/// Where they go, in one rename, once the image is whole: a power cut while they are removed must not leave
/// some to be put back over the user's later changes.
constexpr char kSpent[] = ".quorvi-spent";

/// The member that would write over what the backup or the unpack needs, as FAT compares names: the backup
/// folder when it is on the stick, the zip itself, the files set aside, before or after the image is whole,
/// or the stick's identity, which its record names.
const zip::Entry* memberOverwriting(const std::vector<zip::Entry>& members, const Site& site,
                                    const std::string& image) {
    const auto backupFolder = stick::below(site.stick, site.backupFolder);
    const auto zipItself = stick::below(site.stick, image);
    const auto overwrites = [&](const zip::Entry& member) {
        return (backupFolder && stick::liesIn(member.name, *backupFolder)) ||
               (zipItself && stick::liesIn(member.name, *zipItself)) ||
               stick::liesIn(member.name, kSetAside) || stick::liesIn(member.name, kSpent) ||
               stick::liesIn(member.name, arming::kIdentityFile);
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
    if (!stick::holds(site.stick, kSetAside) || !stick::holds(site.stick, kSpent))
        return "the folder of the files set aside lies behind a link or on another file system";
    const auto offStick = [&](const zip::Entry& member) { return !stick::holds(site.stick, member.name); };
    if (std::ranges::any_of(directory.entries, offStick))
        return "a member would land behind a link or on another file system";
    return std::nullopt;
}

/// Whether each member but a folder lies on the stick with the size that the zip declares, a marker in its
/// disarmed form and only `withMarkers`: `unzip` writes a member's real contents, whatever size it declares.
bool isWrittenAsDeclared(const std::vector<zip::Entry>& members, const Site& site, bool withMarkers) {
    return std::ranges::all_of(members, [&](const zip::Entry& member) {
        const auto size = static_cast<std::int64_t>(member.size);
        if (member.name.ends_with('/'))
            return true;
        if (!model_folder::isMarker(site.folder, member.name))
            return zip::hasSize(site.stick + member.name, size);
        return !withMarkers || zip::hasSize(site.stick + model_folder::disarmed(member.name), size);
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
    return pattern;
}

std::string patterns(const std::vector<std::string>& names) {
    std::string words;
    for (const auto& name : names)
        words += " " + process::quote(asPattern(name));
    return words;
}

// Each list below copies a name a member, which an image of thousands of members feels: neither is kept
// through the unzip and its checks, which hold the zip's directory and its listing besides.

/// What unpacking `members` writes that is not on the stick yet, relative to its top: what a failure removes.
/// The markers are written in their disarmed form.
std::vector<std::string> notYetWritten(const std::vector<zip::Entry>& members, const Site& site) {
    std::vector<std::string> names;
    for (const auto& member : members) {
        names.push_back(member.name);
        if (model_folder::isMarker(site.folder, member.name))
            names.push_back(model_folder::disarmed(member.name));
    }
    return stick::notYetThere(site.stick, names);
}

/// The members that may replace a file of the user's, which a failure must keep: those outside the model
/// folder.
std::vector<std::string> outsideModelFolder(const std::vector<zip::Entry>& members, const Site& site) {
    const bool hasFolder = !stick::partsAsStored(site.folder).empty();
    std::vector<std::string> outside;
    for (const auto& member : members) {
        if (!hasFolder || !stick::liesIn(member.name, site.folder))
            outside.push_back(member.name);
    }
    return outside;
}

/// Makes the folders that lead to `path`, which lies below the stick's `top`.
void makeFoldersTo(const std::string& top, const std::string& path) {
    for (auto slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        files::makeFolder(top + path.substr(0, slash));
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
    /// Writes each of `markers` in its disarmed form, which no boot loader flashes from.
    bool writeDisarmed(const std::vector<std::string>& markers) const;
    /// Removes what was set aside, once the image is whole.
    void retireSetAside() const;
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
    model_folder::Disarmed disarmed_;  ///< what the image's markers were before they were unpacked disarmed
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
    // Before anything is removed, and in words that say why.
    if (::access(stick.c_str(), W_OK) != 0)
        return {Ending::ReadOnly, std::error_code(errno, std::generic_category()).message()};

    // What a power cut left aside: in an earlier unpack, to be put back, but never over a file that may have
    // changed since; once its image was whole, to go.
    files::removeTree(stick + kSpent);
    stick::putBack(stick, kSetAside, stick::Standing::Keep);
    if (model_folder::mayBeEmptied(stick, site_.folder)) {
        hooks_.emptying();
        model_folder::removeFiles(modelFolder());
    }
    if (auto lack = lackOfRoom())
        return *lack;

    // A folder that was not emptied may hold an older image's marker, which must not stand beside a part of
    // this one. The markers are written in their disarmed form, and armed only once the image is whole.
    disarmModelFolder();
    const auto made = notYetWritten(directory.entries, site_);
    const auto undo = [&] {
        discardRemains(made);
        stick::putBack(stick, kSetAside, stick::Standing::Replace);
    };

    auto unpacked = Unpacked::Failed;
    try {
        if (stick::setAside(stick, outsideModelFolder(directory.entries, site_), kSetAside))
            unpacked = unzip(directory.entries);
    } catch (...) {
        undo();
        throw;
    }
    if (unpacked == Unpacked::Whole || unpacked == Unpacked::Kept) {
        retireSetAside();
        return {.ending = unpacked == Unpacked::Whole ? Ending::Whole : Ending::Kept, .disarmed = disarmed_};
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
    // The markers come last, and disarmed: until the rest is written, flushed and checked, none may stand.
    // Armed, one would make the boot loader flash whatever part of the image a power cut left, or, before
    // the record names the stick, flash at every boot, since the new image could not disarm it.
    std::vector<std::string> markers;
    bool arms = false;
    for (const auto& member : members) {
        if (model_folder::isMarker(site_.folder, member.name)) {
            markers.push_back(member.name);
            disarmed_ |= model_folder::cameArmed(site_.folder, member.name);
            arms = arms || model_folder::arms(site_.folder, member.name);
        }
    }
    // A folder that was not emptied keeps what it held, disarmed.
    const auto record = [&] {
        return hooks_.record(arms || model_folder::wouldArm(modelFolder(), disarmed_));
    };
    auto command = "unzip -o -d " + process::quote(site_.stick) + " " + process::quote(image_);
    if (!markers.empty())
        command += " -x" + patterns(markers);

    // Side by side, the two read the zip off the stick only once. The GUI's thread checks while unzip works,
    // and no thread of its own starts: a child forked beside one can hang where the kernel's fork is
    // emulated.
    std::optional<process::Child> unzipping;
    try {
        unzipping.emplace(process::shell(command));
    } catch (const std::system_error&) {  // judged as any failure of unzip
    }
    const bool damaged = zip::hasDamagedStoredMember(image_, members);
    bool unzipped =
        unzipping && unzipping->wait() == 0 && !damaged && isWrittenAsDeclared(members, site_, false);
    files::flushDevice(site_.stick);
    bool markersUnpacked = markers.empty();
    std::optional<Record> recorded;
    if (unzipped && !markersUnpacked && imageIsUnpacked()) {
        recorded = record();
        if (recorded == Record::Failed)
            return Unpacked::Unrecorded;
        markersUnpacked = writeDisarmed(markers) && isWrittenAsDeclared(members, site_, true);
        files::flushDevice(site_.stick);
    }

    // The markers stand under other names: the rest tells whether files are missing, or unzip failed.
    const bool matches = imageIsUnpacked() || hooks_.isUnpacked(image_, site_.stick);
    // A zip that has gone with its stick lists nothing, and so passes the comparison.
    const bool whole = matches && unzipped && markersUnpacked && files::exists(image_);
    if (recorded == Record::Withheld)  // the record has told why the step goes no further
        return whole ? Unpacked::Kept : Unpacked::Unrecorded;
    if (!matches)
        return Unpacked::Mismatching;
    if (!whole)
        return Unpacked::Failed;
    switch (recorded ? *recorded : record()) {
        case Record::Written: return Unpacked::Whole;
        case Record::Withheld: return Unpacked::Kept;
        case Record::Failed: break;
    }
    return Unpacked::Unrecorded;
}

bool Unpack::writeDisarmed(const std::vector<std::string>& markers) const {
    return std::ranges::all_of(markers, [&](const std::string& marker) {
        const auto path = model_folder::disarmed(marker);
        makeFoldersTo(site_.stick, path);
        // No link in its place may lead the writing elsewhere.
        auto file = files::openForWriting(site_.stick + path, files::kOrdinaryMode, files::Links::Refuse);
        try {
            return file &&
                   process::run({"unzip", "-p", image_, asPattern(marker)}, {.output = std::move(file)}) == 0;
        } catch (const std::system_error&) {  // judged as any failure of unzip
            return false;
        }
    });
}

void Unpack::retireSetAside() const {
    const auto aside = site_.stick + kSetAside;
    if (!files::isFolder(aside))
        return;
    if (files::rename(aside, site_.stick + kSpent))
        files::flush(site_.stick);
    files::removeTree(site_.stick + kSpent);
}

bool Unpack::imageIsUnpacked() const {
    if (!files::exists(image_))  // a zip that has gone with its stick lists nothing
        return false;
    auto [members, cut] = zip::list(image_);
    if (cut)  // a listing that is not whole can't tell that the image is
        return false;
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
