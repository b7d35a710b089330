// The image manager's redraw, its first three steps and the backup job.

#include "backup/archive.hpp"
#include "common/host/receiver.hpp"
#include "failure.hpp"
#include "functions/disarming.hpp"
#include "image/model_folder.hpp"
#include "image/online.hpp"
#include "places.hpp"
#include "screens/manager.hpp"

namespace firmware {
namespace {

using namespace std::chrono_literals;

constexpr char kJobOutput[] = "vyxnewfirm.log";  ///< in /tmp
/// What online flashing kept of an earlier image.
constexpr char kStaleConfiguration[] = "/hdd/images/config";

// Both the option rows and the summary in the log are built from this, so they list the same
// options. The file that brings in the staff options is looked for at every call.
std::vector<plugin::BackupOption> offeredOptions() {
    std::vector options(plugin::kBackupOptions.begin(), plugin::kBackupOptions.end());
    if (!files::exists(places::kExtraPaths))
        std::erase_if(options, [](const auto& option) { return option.forStaff; });
    return options;
}

// Two options, one on and one off, give "-> First: Yes | Second: No", with the captions
// translated.
std::string backupSummary() {
    std::vector<std::string> items;
    for (const auto& option : offeredOptions())
        items.push_back(_(option.caption) + ": " + (option.isOn() ? _("Yes") : _("No")));
    return "-> " + text::join(items, " | ");
}

/// Empty when the device doesn't answer.
std::string freeSpaceLine(const std::string& role, const std::string& device, const std::string& note = "") {
    return host::attemptOr("", [&] {
        // Freespace() counts in KiB and Humanizer() is given bytes: 2048 KiB are passed on as
        // 2097152.
        const auto size = plugin::Humanizer(plugin::Freespace(device) * 1024);
        return "\n" + role + ": " + device + " -> " + size + " " + _("free") + note;
    });
}

std::string cannotRead(const std::string& path) {
    return text::fill(_("Cannot read the file %s"), {path});
}

}  // namespace

void Manager::actualiza() {
    // Every redraw starts with green allowed; describeStorage() takes that back where the backup
    // has no device.
    plugin::verde = true;
    // Comes before the drawing, because the steps use the folder, the notes and the instruction
    // that it finds.
    invoke("chequea");
    key_yellow.hide();
    try {
        switch (paso) {
            case Step::Source: drawSource(); break;
            case Step::Options: drawOptions(); break;
            case Step::Backup: drawBackup(); break;
            case Step::Finish: drawFinish(); break;
            case Step::Failed: return;
        }
    } catch (const std::exception& error) {
        abandon(reasonOf(error));  // a device can be pulled out or fill up at any moment
    }
    // Catches both an exception, through abandon(), and a step that called fail() and returned
    // normally. The second pass ends at the Failed case above, which returns before this test, so
    // the recursion stops there.
    if (paso == Step::Failed)
        invoke("actualiza");
}

// Clears `bloquear` so that green works again, and stops the timer so that a job already scheduled
// doesn't run after the failure. The caller redraws.
void Manager::abandon(const std::string& reason) {
    const auto message = _("Error") + ": " + reason;
    bloquear = false;
    cancelBackup();
    texto.show();
    config.hide();
    fail(message, message);
}

void Manager::chequea() {
    if (const auto info = files::read(places::kImageInfo, files::kFewLines)) {
        modelo = text::join(text::lines(*info), "");
        // A line such as "[000]NA" gives "000", the number that the lookup below takes.
        numero = std::string(text::between(*modelo, "[", "]"));
    } else if (files::exists(places::kImageInfo)) {
        // The file is there but can't be read: `modelo` and `numero` keep their former values. A
        // missing file is passed over without a word.
        warnOnce(cannotRead(places::kImageInfo));
    }

    const auto [folder, instruction] = plugin::infoboxnum(numero);
    rutausb = folder;
    infobox = instruction;
    if (folder.empty()) {
        infousb = instruction.empty() ? _("Follow the manufacturer's instructions for your receiver") : "";
    } else if (model_folder::hasVersion(modelFolder())) {
        if (const auto version = versionOnStick(); !version.empty())
            infousb = modelFolder() + "/" + version;
        // This runs ahead of the step's own drawing, so the steps that don't want the tick hide it
        // again afterwards.
        ckfile.show();
    } else {
        infousb = _("Enter the new firm in usb stick") + " " + folder;
    }
}

// An unreadable version file gives an empty string and one warning, not an exception, so the
// redraw goes on; callers take empty as an unknown version.
std::string Manager::versionOnStick() {
    std::string version;
    if (!host::attempt([&] { version = plugin::usbImageVersion(modelFolder()); }))
        warnOnce(cannotRead(text::replaceAll(modelFolder() + "/imageversion", "//", "/")));
    return version;
}

void Manager::drawSource() {
    showTabs(Step::Source);
    host::show(key_red, img_red, key_green, img_green, key_blue, texto);
    key_green.setText(_("Continue"));
    key_red.setText(_("Cancel"));

    // Has to come before the row below, which shows the selection that this makes.
    listSources();
    list = py::list();
    list.get().append(host::ConfigList::row(_("Source") + "->", *plugin::selusbs, py::none(), py::none()));
    config.setRows(*list);
    config.setVisible(!wetek);
    file.hide();
    // Comes after the keys are shown, because it may hide green again or bring yellow back.
    describeStorage();
}

void Manager::listSources() {
    // Should the stick fail while it is being listed, source() stays empty instead of naming an
    // image from an earlier pass.
    plugin::selusbs = py::none();
    rutausb = text::replaceAll(*rutausb, "//", "/");
    const std::string stick = mediausb;
    const auto aboutFolder = text::replaceAll(*infousb, "//", "/");

    std::vector<host::Choice> choices;
    std::vector<std::string> images;
    if (!stick.empty()) {
        if (!rutausb.get().empty())
            choices.push_back({rutausb, aboutFolder});
        // A stick whose zips can't be listed counts as one that has none.
        images = plugin::getzips(stick).value_or(images);
    }
    for (const auto& image : images)
        choices.push_back(
            {image, "ZIP: " + text::replaceAll(image, stick, "") + " (" + plugin::gettam(image) + ")"});
    if (choices.empty()) {
        // Lasts until the next redraw, when chequea() sets the folder from the model again.
        rutausb = kManual;
        choices.push_back({kManual, aboutFolder.empty() ? _("Manual install") : aboutFolder});
    }

    // The first zip is preselected if there is one, then online flashing where installed, then the
    // model's folder or the manual entry. With just a folder on the stick and online flashing
    // installed, online is preselected and the folder stays on offer.
    auto preferred = images.empty() ? choices.front().value : images.front();
    if (online::isInstalled()) {
        choices.push_back({kOnline, _("Flash Online")});
        if (!text::contains(preferred, ".zip") && !text::contains(preferred, ".ZIP"))
            preferred = kOnline;
    }
    plugin::selusbs = host::makeSelection(choices, preferred);
}

void Manager::describeStorage() {
    auto page = wetek
                    ? _("This tool allows to make backup of main settings.")
                    : _("This tool makes it easy to install a new firmware keeping your settings and data.");
    page += "\n";
    // With no stick found the path is empty, and the line is left out.
    if (files::exists(mediausb))
        page += freeSpaceLine(_("USB Storage"), mediausb,
                              plugin::net ? _(" (Existing network mount. Can't be used)") : "");

    const std::string device = plugin::mediapath;
    const auto hint = _("Press yellow button to try device");
    if (files::exists(device)) {
        page += freeSpaceLine(_("Backup Disk"), device);
    } else if (device == places::kNoChoice) {
        page += "\n" + _("Backup Disk") + ": " + hint;
        key_yellow.show();
        // Green now leaves the wizard, until yellow has picked a device and the redraw allows it
        // again.
        plugin::verde = false;
    } else if (device == places::kNoDevice) {
        page +=
            "\n" +
            _("WARNING. An internal or external device, mounted at /media/, is necessary to use this tool");
        host::hide(img_green, key_green);
        plugin::verde = false;
    }
    if (plugin::selectdevice) {
        page += "\n" + hint;
        key_yellow.show();
    }
    texto.setText(page);
}

py::list Manager::optionRows() const {
    py::list rows;
    for (const auto& option : offeredOptions())
        rows.append(host::ConfigList::row((option.forStaff ? "** (Quorvi Staff) " : "") + _(option.label),
                                          option.entry()));
    // Not one of the backup options, so it doesn't appear in backupSummary(); drawBackup() saves
    // this setting by itself.
    rows.append(host::ConfigList::row(_("Leave the default skin of the new image"),
                                      host::setting(plugin::kSkinOption)));
    return rows;
}

void Manager::drawOptions() {
    if (!files::exists(plugin::mediapath))
        return;
    showTabs(Step::Options);
    // The Source step put its own single row into the same list widget, so the options have to be
    // set again here.
    list = optionRows();
    config.setRows(*list);
    host::show(config, key_red, img_red, key_green, img_green, key_blue);
    host::hide(texto, ckfile, file);
    key_green.setText(_("Continue"));
    key_red.setText(_("Back"));
}

void Manager::drawBackup() {
    host::saveIfChanged(host::setting(plugin::kSkinOption));  // the new image reads it from the backup
    const auto earlier = disarmEarlierRun();
    // The step stays at Backup but nothing is started. A yes to the question redraws and comes
    // through here again; a no fails the step.
    if (!earlier)  // it asks first
        return;
    showTabs(Step::Backup);
    // Set once the earlier sticks are dealt with: from here on green is ignored and leaving asks
    // first, until the job ends or fails.
    bloquear = true;

    const auto summary = backupSummary();
    std::vector opening{"* " + summary};
    for (const auto& record : earlier->lost)
        opening.push_back(ledger::mayBeArmed(record));
    for (const auto& stick : earlier->keptFor)
        opening.push_back(ledger::keptFor(stick));
    for (const auto& folder : earlier->disarmed)
        opening.push_back("->EARLIER RUN DISARMED [" + loggable(folder) + "]");
    // start() discards the log that disarmEarlierRun() has just read. Sticks that are still
    // unsettled must therefore be carried over in `opening`, or later runs would no longer look
    // for them.
    log().start(opening);

    texto.setText(_("Creating backup file... Please wait") + "\n-> " + archivePath());
    file.setText(summary);
    key_red.setText(_("Cancel"));
    host::show(texto, file, key_red, img_red);
    host::hide(config, ckfile, key_green, img_green, key_blue);
    // The last step takes a text left here as a sign that it is drawn a second time, and fails. A
    // new backup has to begin with it empty.
    textotxt = "";
    TimerTemp.once(1s);
}

std::optional<Manager::EarlierRun> Manager::disarmEarlierRun() {
    const auto site = log().flashSite();
    const auto places = placesToDisarm(site, site ? site->path() : "");
    const auto done = arming::disarm(places, true);
    // Over every pass of the step: a later one finds disarmed what an earlier one renamed.
    for (const auto& [folder, markers] : done.renamed) {
        // modelFolder() simply joins two paths and may contain a double slash, so both sides are
        // normalised before they are compared. Markers renamed in other folders are not noted, and
        // the last step doesn't arm them again.
        if (arming::normal(folder) == arming::normal(modelFolder())) {
            disarmedForce = disarmedForce || markers.force;
            disarmedForceUpdate = disarmedForceUpdate || markers.forceUpdate;
        }
    }
    // Emptying the log now would leave a stick that nothing will disarm.
    if (!done.stillArmed.empty())
        throw std::runtime_error(loggable(done.stillArmed.front()) +
                                 ": the force marker could not be renamed");
    // A stick that is lost must not hold the backup back for good; the new log keeps looking for it.
    auto lost = arming::unreached(places, true);
    // One stick is asked about per pass. With A and B both out of reach, the first pass asks about
    // A; after a yes the redraw finds A in `wentOnWithout` and asks about B; after another yes the
    // third pass goes on to the backup.
    const auto unasked = std::ranges::find_if(
        lost, [&](const arming::Recorded& record) { return !wentOnWithout.get().contains(record.folder); });
    if (unasked != lost.end()) {
        lostFolder = unasked->folder;
        tell({.kind = host::Message::Kind::Question,
              .text = text::fill(_("The stick that holds %s is not inserted, and may still be armed to flash "
                                   "this box.\nGo on without it?"),
                                 {loggable(unasked->folder)}),
              .defaultAnswer = false},
             "goOnWithout");
        return std::nullopt;
    }
    // armStick() leaves this note of the folder it armed. By now no stick within reach is still
    // armed, so the note no longer holds.
    files::remove(places::kArmedThisStart);
    // The new backup is the one to restore; what was kept aside waits on for the sticks not settled.
    std::vector<std::string> keptFor;
    if (!retireKeptArchive(done, site, plugin::backuppath) &&
        files::exists(keptArchive(plugin::backuppath))) {
        // The sticks that the old log lists for the kept archive, less those settled just now. The
        // function is qualified because the local vector of the same name hides it.
        for (const auto& stick : firmware::keptFor(site).value_or(std::vector<std::string>{})) {
            if (std::ranges::find(done.settled, stick) == done.settled.end())
                keptFor.push_back(stick);
        }
    }
    return EarlierRun{
        .disarmed = done.everyDisarmed(), .lost = std::move(lost), .keptFor = std::move(keptFor)};
}

void Manager::goOnWithout(host::Flag yes) {
    if (paso != Step::Backup)  // a backup of an earlier pass has ended meanwhile
        return;
    if (yes) {
        // Recorded before the redraw, which would otherwise ask the same question again.
        wentOnWithout.get().append(*lostFolder);
        invoke("actualiza");
        return;
    }
    // Sets the step to Failed before the redraw; with the step still at Backup the question would
    // come straight back.
    abandon(
        text::fill(_("Insert the stick that holds %s, so that it can be disarmed"), {loggable(*lostFolder)}));
    invoke("actualiza");
}

void Manager::creacopia() {
    const auto path = archivePath();
    const auto output = std::string("/tmp/") + kJobOutput;
    // renew() is handed the two halves of the job: this one makes the command for the archive path
    // it is given, and `run` executes a command with its output going to the job's file.
    const auto compose = [](const std::string& archive) {
        files::removeTree(kStaleConfiguration);
        return plugin::procesacopia(archive);
    };
    const auto run = [](const std::string& command) { plugin::cargaosinfo(command, false, kJobOutput); };
    try {
        // Starts the output afresh, so that what the error message points to belongs to this run.
        files::remove(output);
        archive::renew(path, {compose, run});
    } catch (const std::exception& error) {
        // The reason goes below whatever the command has already written there.
        files::appendOrRecreate(output, reasonOf(error) + "\n");
        bloquear = false;
        const auto lead = _("ERROR creating copy. See /tmp/vyxnewfirm.log for more info") + " - ";
        textotxt = lead + path;
        fail(textotxt, lead + loggable(path));
        return;
    }
    // Must be cleared first, because avanza() returns at once while it is set. The step then goes
    // from Backup (3) to Finish (4) without a key press.
    bloquear = false;
    invoke("avanza");
}

}  // namespace firmware
