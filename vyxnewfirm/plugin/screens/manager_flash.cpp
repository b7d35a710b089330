// The image manager's last step: the image is unpacked, the stick armed, and the new image told where it is.

#include <fmt/format.h>

#include <optional>

#include "common/process.hpp"
#include "failure.hpp"
#include "image/arming.hpp"
#include "image/checksums.hpp"
#include "image/directory.hpp"
#include "image/model_folder.hpp"
#include "image/online.hpp"
#include "image/stick.hpp"
#include "image/zip.hpp"
#include "places.hpp"
#include "screens/manager.hpp"

namespace firmware {
namespace {

std::string unpackError() {
    return _("ERROR decompresing ZIP File");
}

/// The report names a file as the zip's listing gives it.
std::string mismatchMessage(const std::string& image, const std::string& stick, const std::string& detail) {
    return unpackError() + "\n" + _("The unzipped files do not match the contents of the zip file!") + "\n" +
           _("File") + ": " + image + "\n" + _("Install Path") + ": " + stick +
           (detail.empty() ? "" : ":\n->" + detail);
}

/// Where the stick's own files wait while an unpack may replace them, relative to its top.
constexpr char kSetAside[] = ".quorvi-kept";

/// The member that would write over what the backup or the unpack needs, as FAT compares names: the backup
/// folder when it is on the stick, the zip itself, or the files set aside.
const zip::Entry* memberOverwriting(const std::vector<zip::Entry>& members, const std::string& stick,
                                    const std::string& image) {
    const auto backupFolder = stick::below(stick, *plugin::backuppath);
    const auto zipItself = stick::below(stick, image);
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
                                    const std::string& stick, const std::string& folder) {
    if (!directory.flaw.empty())
        return directory.flaw;
    const auto foldsKnownFile = [&](const zip::Entry& member) {
        return model_folder::makesFolderOfKnownFile(folder, member.name);
    };
    if (std::ranges::any_of(directory.entries, foldsKnownFile))
        return "a marker or the version file would be a folder";
    if (!zip::isListable(image))
        return "unzip can't list it";
    // With no stick, `unzip -d ''` would write into the GUI's working folder.
    if (stick.empty())
        return "no stick is mounted";
    if (const auto* member = memberOverwriting(directory.entries, stick, image))
        return "member \"" + member->name + "\" would overwrite the backup, the zip or the stick's files";
    if (!stick::holds(stick, folder))
        return "the model folder lies behind a link or on another file system";
    if (!stick::holds(stick, kSetAside))
        return "the folder of the files set aside lies behind a link or on another file system";
    const auto offStick = [&](const zip::Entry& member) { return !stick::holds(stick, member.name); };
    if (std::ranges::any_of(directory.entries, offStick))
        return "a member would land behind a link or on another file system";
    return std::nullopt;
}

/// Whether each member, but a folder and a marker held back, lies on the stick with the size that the zip
/// declares: `unzip` writes a member's real contents, whatever size it declares, even 0.
bool isWrittenAsDeclared(const std::vector<zip::Entry>& members, const std::string& stick,
                         const std::string& folder, bool withMarkers) {
    return std::ranges::all_of(members, [&](const zip::Entry& member) {
        return member.name.ends_with('/') || (!withMarkers && model_folder::isMarker(folder, member.name)) ||
               zip::hasSize(stick + member.name, static_cast<std::int64_t>(member.size));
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

std::string item(const char* name, const std::string& value) {
    return fmt::format("-> {}[{}]", name, value);
}

std::optional<std::string> obstacleToOnlineFlashing(const std::string& device) {
    if (!files::exists(device))
        return _("No device found !!\nPlease make sure you have a device mounted.\n\nExit plugin.");
    if (plugin::Freespace(device) < online::kNeededKiB)
        return _("Not enough free space on device !!\nYou need at least 300Mb free space.\n\nExit plugin.");
    if (!files::exists(online::kFlashWriter))
        return _(
            "ofgwrite not found !!\nPlease make sure you have ofgwrite installed in "
            "/usr/bin/ofgwrite.\n\nExit plugin.");
    return std::nullopt;
}

}  // namespace

/// What one drawing of the step has found.
struct Manager::Result {
    bool isOnline;
    std::string unpackNote;  ///< leads the line about the stick
    std::string version = "(NA)";
    std::string archive;  ///< its path and size
};

void Manager::drawFinish() {
    bloquear = false;
    showTabs(Step::Finish);
    config.hide();
    host::show(texto, file);

    Result result{.isOnline = source() == kOnline};
    if (text::contains(source(), zip::kImageEnding)) {
        result.unpackNote = "* " + _("ZIP File decompresed") + " - ";
        if (!unpack(source(), result))  // which records the image before it unpacks a marker
            return;
    } else if (!record(result)) {
        return;
    }
    automatic = false;
    if (!result.isOnline)  // whatever image lies on the stick is not the one that was chosen
        armStick();
    log().items({"-> WAIT FOR REBOOT"});
    showResult(result);
}

bool Manager::record(Result& result) {
    describeImage(result);

    if (!textotxt.get().empty()) {  // drawn a second time: the device may no longer be the backup's
        texto.setText(_("ERROR 273") + ": \n" + *textotxt);
        paso = Step::Failed;
        return false;
    }

    result.archive = archivePath() + " (" + plugin::gettam(archivePath()) + ")";
    file.setText(result.archive + " - " + _("Backup generated."));
    if (result.isOnline) {
        textotxt = "\n" + _("Press [GREEN] to go flash online utility.");
    } else {
        infousb = text::replaceAll(*infousb, "//", "/");
        textotxt = infousb.get().empty() ? "\n" : result.unpackNote + *infousb + "\n\n";
    }
    return writeRecord(result);
}

bool Manager::unpack(const std::string& image, Result& result) {
    bool whole = false;
    try {
        whole = unpackOntoStick(image, result);
    } catch (...) {
        disarmModelFolder();
        throw;
    }
    // Whatever the folder holds now is no image that was chosen and checked.
    if (!whole)
        disarmModelFolder();
    return whole;
}

bool Manager::unpackOntoStick(const std::string& image, Result& result) {
    const auto refuse = [this](const std::string& message) {
        fail(message, message);
        return false;
    };
    const auto refuseImage = [&] {
        const auto lead = "* " + unpackError() + " -> ";
        fail(lead + image, lead + loggable(image));
        return false;
    };
    const std::string stick = mediausb;

    if (!files::exists(image))
        return refuseImage();
    const auto directory = zip::readDirectory(image);
    if (const auto hazard = hazardOf(directory, image, stick, rutausb)) {
        log().line("->REFUSED ZIP [" + loggable(*hazard) + "]");
        return refuseImage();
    }

    // What a power cut in an earlier unpack left aside.
    stick::putBack(stick, kSetAside);
    if (model_folder::mayBeEmptied(stick, rutausb)) {
        log().line("->DELETED FOLDER [" + loggable(stick) + "][" + *rutausb + "]");
        model_folder::removeFiles(modelFolder());
    }
    if (!checkRoom(image))
        return false;

    // A folder that was not emptied may hold an older image's marker, which must not stand beside a part of
    // this one. The markers are put back in their armed form only once the image is whole.
    disarmModelFolder();
    std::vector<std::string> names;
    std::vector<std::string> outside;  // what may replace a file of the user's, which a failure must keep
    const bool hasFolder = !stick::partsAsStored(*rutausb).empty();
    for (const auto& member : directory.entries) {
        names.push_back(member.name);
        if (!hasFolder || !stick::liesIn(member.name, *rutausb))
            outside.push_back(member.name);
    }
    const auto made = stick::notYetThere(stick, names);
    const auto undo = [&] {
        discardRemains(made);
        stick::putBack(stick, kSetAside);
    };

    auto outcome = Unpacked::Failed;
    try {
        if (stick::setAside(stick, outside, kSetAside))
            outcome = unzip(image, directory.entries, result);
    } catch (...) {
        undo();
        throw;
    }
    if (outcome == Unpacked::Whole || outcome == Unpacked::Kept) {
        files::removeTree(stick + kSetAside);
        return outcome == Unpacked::Whole;
    }

    // Step 1 would offer what is left as a ready image, and the next boot flash it.
    undo();
    if (outcome == Unpacked::Unrecorded)  // the record has told why
        return false;
    if (outcome == Unpacked::Failed)
        return refuse("* " + unpackError() + " - ");
    const auto detail =
        text::join(text::lines(files::read(places::kUnpackReport, files::kFewLines).value_or("")), "");
    fail(mismatchMessage(image, stick, detail),
         "* " + mismatchMessage(loggable(image), loggable(stick), loggable(detail)) + " - ");
    return false;
}

Manager::Unpacked Manager::unzip(const std::string& image, const std::vector<zip::Entry>& members,
                                 Result& result) {
    // The markers come last: until the rest is written, flushed and checked, none may arm the boot loader,
    // which would flash whatever part of the image a power cut left. Nor may one arm it before the record
    // names the stick, since the new image could not disarm it.
    std::vector<std::string> markers;
    for (const auto& member : members) {
        if (model_folder::isMarker(*rutausb, member.name))
            markers.push_back(member.name);
    }
    const auto command = "unzip -o -d " + process::quote(*mediausb) + " " + process::quote(image);
    // Drawn a second time, the step refuses to go on, but keeps the image that it has unpacked and checked.
    const auto unrecorded = textotxt.get().empty() ? Unpacked::Unrecorded : Unpacked::Kept;

    // Side by side, the two read the zip off the stick only once. The GUI's thread checks while unzip works,
    // and no thread of its own starts: a child forked beside one can hang where the kernel's fork is
    // emulated.
    std::optional<process::Child> unzipping;
    try {
        unzipping.emplace(process::shell(command + (markers.empty() ? "" : " -x" + patterns(markers))));
    } catch (const std::system_error&) {  // judged as any failure of unzip
    }
    const bool damaged = zip::hasDamagedStoredMember(image, members);
    bool unzipped = unzipping && unzipping->wait() == 0 && !damaged &&
                    isWrittenAsDeclared(members, mediausb, rutausb, false);
    files::flushDevice(mediausb);
    bool markersUnpacked = markers.empty();
    bool recorded = false;
    if (unzipped && !markersUnpacked && imageIsUnpacked(image)) {
        if (!record(result))
            return unrecorded;
        recorded = true;
        markersUnpacked = plugin::cargaosinfo2(command + patterns(markers)) &&
                          isWrittenAsDeclared(members, mediausb, rutausb, true);
        files::flushDevice(mediausb);
    }

    // Markers held back are no mismatch: the rest tells whether files are missing, or unzip failed.
    const bool matches = markersUnpacked ? plugin::verificaDes(image, mediausb)
                                         : imageIsUnpacked(image) || plugin::verificaDes(image, mediausb);
    // A zip that has gone with its stick lists nothing, and so passes the comparison.
    const bool whole = matches && unzipped && markersUnpacked && files::exists(image);
    if (recorded && !whole)
        log().line("");  // an item ends its line only as the next begins
    if (!matches)
        return Unpacked::Mismatching;
    if (!whole)
        return Unpacked::Failed;
    return recorded || record(result) ? Unpacked::Whole : unrecorded;
}

bool Manager::imageIsUnpacked(const std::string& image) {
    if (!files::exists(image))  // a zip that has gone with its stick lists nothing
        return false;
    auto members = zip::members(image);
    std::erase_if(members, [&](const zip::Member& member) {
        return model_folder::isMarker(*rutausb, member.folder + member.name);
    });
    return !zip::firstMissing(members, mediausb);
}

void Manager::discardRemains(const std::vector<std::string>& made) {
    bool removed = false;
    for (const auto& path : made) {
        const auto remains = *mediausb + path;
        removed = (files::exists(remains) && files::removeTree(remains)) || removed;
    }
    if (removed)
        log().line("->DELETED UNPACKED FILES [" + loggable(*mediausb) + "][" + *rutausb + "]");
}

void Manager::disarmModelFolder() {
    if (stick::holds(mediausb, *rutausb))  // else the markers' changes would be made off the stick
        model_folder::disarm(modelFolder() + "/");
}

bool Manager::checkRoom(const std::string& image) {
    constexpr double kMarginPercent = 40;

    const double freeMb = plugin::Freespace(mediausb) / 1024;
    const auto facts = files::status(image);
    if (!facts)
        throwErrno(image);
    const double zipMb = static_cast<double>(facts->size) / 1024 / 1024;
    const double neededMb = zipMb + zipMb * kMarginPercent / 100;
    if (freeMb >= neededMb)
        return true;

    const auto complaint = _("Not free space avaiable in usb device");
    const auto figures = fmt::format(" {}Mb {}, {} {}Mb", text::fromReal(freeMb), _("free"),
                                     _("need at least"), text::fromReal(neededMb));
    fail(complaint + ": \n" + *mediausb + figures, complaint + ":" + loggable(*mediausb) + figures);
    return false;
}

void Manager::describeImage(Result& result) {
    if (const auto version = versionOnStick(); !version.empty()) {
        result.version = version;
        infousb = _("It will be installed") + ": " + *rutausb + "/->" + version;
    } else if (!source().empty()) {
        infousb = _("Usb path form image firmware") + ": " + *rutausb;
    }
}

// Without this record the new image could not disarm the stick, and every boot would flash again.
bool Manager::writeRecord(const Result& result) {
    arming::Identity identity;  // tells the stick that the record arms from another at its mount point
    if (!result.isOnline && stick::holds(mediausb, *rutausb)) {  // as armStick() will arm it
        if (const auto hindrance = model_folder::hindranceToArming(modelFolder())) {
            const auto message = text::fill(_("Cannot write the file %s"), {loggable(hindrance->first)}) +
                                 "\n" + hindrance->second;
            fail(message, message);
            return false;
        }
        identity = arming::identify(mediausb);
    }
    const auto zipNote =
        text::contains(source(), ".zip") ? loggable(source()) + "->" + loggable(*mediausb) : "NOZIP";
    // The screen shows the version as it stands.
    const auto version = loggable(result.version);
    const auto info =
        version == result.version ? *textotxt : text::replaceAll(*textotxt, result.version, version);
    std::vector<std::string> record{
        item("BOX", *modelo + " - " + *tipomodelo),
        item("CURRENT VERSION", plugin::getsoversion()),
        item("USB", loggable(*mediausb)),
        item("PATH", rutausb),
        identity.value.empty() ? "" : item(kStickItem, identity.value),
        result.isOnline ? item("SOURCE", "Flash online") : item("SOURCE USB", version),
        item("MEDIA", loggable(*plugin::mediapath)),
        item("NET", plugin::net ? "True" : "False"),
        item("MONT", std::to_string(*plugin::mont)),
        item("BACKUP", loggable(result.archive)),
        "**************************",
        result.isOnline ? "-> FLASH-ONLINE" : item("ZIP", result.unpackNote + zipNote),
        item("INFO", info + *infobox),
    };
    std::erase(record, "");  // where no stick is identified
    auto written = log().items(record);
    if (written)  // before the stick is armed, which a power cut may follow
        written = files::flush(log().path());
    if (!written) {
        const auto message = [&](const std::string& path) {
            return text::fill(_("Cannot write the file %s"), {path}) + "\n" + written.reason();
        };
        fail(message(log().path()), message(loggable(log().path())));
        if (identity.isNew)
            arming::forget(mediausb);
    }
    return static_cast<bool>(written);
}

void Manager::armStick() {
    if (!stick::holds(mediausb, *rutausb))  // the markers' changes would be made off the stick
        return;
    const auto done = model_folder::arm(modelFolder());
    if (done.renamed)
        log().items({"-> NOFORCE RENAMED"});
    if (done.noted)
        log().items({"-> FORCE MODE ENABLED"});
    if (done.armed)  // a restore wizard opened before the flash must leave it so
        files::write(places::kArmedThisStart, modelFolder() + "\n");
    automatic = done.armed;
}

void Manager::showResult(const Result& result) {
    std::string heading;
    if (!result.isOnline) {
        heading = "\n" + _("Press [GREEN] for reboot box and flash new usb image.") + "\n";
        if (automatic && !text::contains(*infobox, _("Installation start automatically")))
            textotxt += _("If the installation does not start automatically") + ": ";
        textotxt += *infobox;
    }
    texto.setText(heading + *textotxt);

    ckfile.hide();
    host::show(key_red, img_red, key_green, img_green, key_blue);
    key_red.setText(_("Exit"));
    if (wetek)
        key_green.setText(_("Finish"));
    else
        key_green.setText(result.isOnline ? _("Flash online") : _("Reboot"));
}

void Manager::callOnline() {
    try {
        const auto [module, name] = online::screen();
        const auto flasher = host::from(module, name);
        if (!host::truthy(invoke("xcheck_hdd")))
            return;
        open(flasher, "destpath"_a = *plugin::mediapath);
        leave();
    } catch (const std::exception& error) {
        showError(_("Cannot start the online flashing") + "\n" + reasonOf(error));
    }
}

bool Manager::xcheck_hdd() {
    if (const auto obstacle = obstacleToOnlineFlashing(plugin::mediapath)) {
        showError(*obstacle);
        return false;
    }
    plugin::imagePath = *plugin::mediapath + "images";
    plugin::flashPath = *plugin::imagePath + "/flash";
    files::makeFolder(plugin::imagePath);
    files::removeTree(plugin::flashPath);
    files::makeFolder(plugin::flashPath);
    return true;
}

}  // namespace firmware
