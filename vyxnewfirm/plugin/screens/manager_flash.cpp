// The image manager's last step: the image is unpacked, the stick armed, and the new image told where it is.

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "failure.hpp"
#include "image/arming.hpp"
#include "image/model_folder.hpp"
#include "image/online.hpp"
#include "image/stick.hpp"
#include "image/unpack.hpp"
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
    bool arms = false;    ///< the stick will be armed, unless a power cut comes first
    /// What this run disarmed in the model folder, for the stick to be armed again.
    model_folder::Disarmed disarmed;
};

void Manager::drawFinish() {
    bloquear = false;
    showTabs(Step::Finish);
    config.hide();
    host::show(texto, file);

    Result result{.isOnline = source() == kOnline,
                  .disarmed = {.force = disarmedForce, .forceUpdate = disarmedForceUpdate}};
    if (text::contains(source(), zip::kImageEnding)) {
        result.unpackNote = "* " + _("ZIP File decompresed") + " - ";
        if (!unpack(source(), result))  // which records the image before it unpacks a marker
            return;
    } else {
        result.arms = model_folder::wouldArm(modelFolder(), result.disarmed);
        if (!record(result))
            return;
    }
    automatic = false;
    if (!result.isOnline)  // whatever image lies on the stick is not the one that was chosen
        armStick(result.disarmed);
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
    bool recordOpen = false;  // its last item ends its line only as the next begins
    const auto closeRecord = [&] {
        if (std::exchange(recordOpen, false))
            log().line("");
    };
    const auto recordImage = [&](bool arms) {
        // What step 3 disarmed of an earlier run is armed again too, where the unpack left it standing.
        result.arms = arms || model_folder::wouldArm(modelFolder(), result.disarmed);
        // Drawn a second time, the step goes no further, but keeps the image that it has unpacked.
        const auto refusal = textotxt.get().empty() ? unpack::Record::Failed : unpack::Record::Withheld;
        recordOpen = record(result);
        return recordOpen ? unpack::Record::Written : refusal;
    };
    const auto folder = [&] { return "[" + loggable(*mediausb) + "][" + *rutausb + "]"; };
    const unpack::Hooks hooks{
        .freeKiB = plugin::Freespace,
        .isUnpacked = plugin::verificaDes,
        .record = recordImage,
        .emptying =
            [&] {
                result.disarmed = {};  // what step 3 disarmed there goes with the folder
                log().line("->DELETED FOLDER " + folder());
            },
        .discarded =
            [&] {
                closeRecord();
                log().line("->DELETED UNPACKED FILES " + folder());
            },
    };
    const auto outcome = unpack::ontoStick(image, {mediausb, rutausb, plugin::backuppath}, hooks);
    if (outcome.ending == unpack::Ending::Whole) {
        result.disarmed |= outcome.disarmed;
        return true;
    }
    closeRecord();
    reportUnpack(image, outcome);
    return false;
}

void Manager::reportUnpack(const std::string& image, const unpack::Outcome& outcome) {
    using enum unpack::Ending;
    const std::string stick = mediausb;
    if (outcome.ending == Refused)
        log().line("->REFUSED ZIP [" + loggable(outcome.hazard) + "]");
    if (outcome.ending == ZipMissing || outcome.ending == Refused) {
        const auto lead = "* " + unpackError() + " -> ";
        fail(lead + image, lead + loggable(image));
    } else if (outcome.ending == ReadOnly) {
        const auto message = [&](const std::string& path) {
            return unpackError() + "\n" + text::fill(_("Cannot write the file %s"), {path}) + "\n" +
                   outcome.hazard;
        };
        fail(message(stick), message(loggable(stick)));
    } else if (outcome.ending == NoRoom) {
        const auto complaint = _("Not free space avaiable in usb device");
        const auto figures = fmt::format(" {}Mb {}, {} {}Mb", text::fromReal(outcome.freeMb), _("free"),
                                         _("need at least"), text::fromReal(outcome.neededMb));
        fail(complaint + ": \n" + stick + figures, complaint + ":" + loggable(stick) + figures);
    } else if (outcome.ending == Failed) {
        const auto message = "* " + unpackError() + " - ";
        fail(message, message);
    } else if (outcome.ending == Mismatching) {
        const auto detail =
            text::join(text::lines(files::read(places::kUnpackReport, files::kFewLines).value_or("")), "");
        fail(mismatchMessage(image, stick, detail),
             "* " + mismatchMessage(loggable(image), loggable(stick), loggable(detail)) + " - ");
    }
    // Kept and Unrecorded: the record has told why.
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
        if (const auto hindrance = model_folder::hindranceToArming(modelFolder(), result.disarmed)) {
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
        // Flashed by hand, if at all: no later disarm is to wait for this stick.
        result.isOnline || result.arms ? "" : ledger::kNothingToArm,
        result.isOnline ? item("SOURCE", "Flash online") : item("SOURCE USB", version),
        item("MEDIA", loggable(*plugin::mediapath)),
        item("NET", plugin::net ? "True" : "False"),
        item("MONT", std::to_string(*plugin::mont)),
        item("BACKUP", loggable(result.archive)),
        "**************************",
        result.isOnline ? "-> FLASH-ONLINE" : item("ZIP", result.unpackNote + zipNote),
        item("INFO", info + *infobox),
    };
    std::erase(record, "");  // where no stick is identified, or there is something to arm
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

void Manager::armStick(const model_folder::Disarmed& disarmed) {
    if (!stick::holds(mediausb, *rutausb))  // the markers' changes would be made off the stick
        return;
    const auto done = model_folder::arm(modelFolder(), disarmed);
    if (done.renamed)
        log().items({"-> NOFORCE RENAMED"});
    if (done.noted)
        log().items({"-> FORCE MODE ENABLED"});
    if (done.armed)  // a restore wizard opened before the flash must leave it so
        files::replace(places::kArmedThisStart, modelFolder() + "\n", files::Links::Refuse);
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
