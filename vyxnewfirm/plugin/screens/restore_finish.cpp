// The end of the restore wizard: two questions, the settings file, the stick and the reboot.

#include "common/host/receiver.hpp"
#include "failure.hpp"
#include "functions/disarming.hpp"
#include "places.hpp"
#include "restore/settings.hpp"
#include "screens/restore_wizard.hpp"
#include "shell/tools.hpp"

namespace firmware {
namespace {

using namespace std::chrono_literals;
using Kind = host::Message::Kind;

/// Calls a function of a sibling plugin, which need not be installed.
void notify(const char* module, const char* function) {
    host::attempt([&] { host::from(module, function)(); });
}

/// Creates nothing: a setting that no plugin of this image declares is passed over.
void assignIfDeclared(const settings::Entry& entry) {
    host::attempt([&] {
        if (const auto node = host::setting(entry.path); py::hasattr(node, "value"))
            node.attr("value") = entry.value;
    });
}

}  // namespace

void RestoreWizard::finaliza() {
    tell({.kind = Kind::Question,
          .text = _("Do you want to Install Quorvi Extra Plugins?"),
          .defaultAnswer = false},
         "quorviplug");
}

void RestoreWizard::quorviplug(host::Flag res) {
    const auto openInstaller = [this] {
        openThen("comprueba", host::from("Plugins.Extensions.QuorviPlug.plugin", "QuorviPlug"));
    };
    if (!res || !tryTo(openInstaller))
        invoke("comprueba");
}

void RestoreWizard::comprueba(const py::args& /*closeValues*/) {
    notify("Plugins.Extensions.tarvoMenu.zelPlugins.pelmora.seletequiv", "updateMhw2");
    invoke("setSkin");
    notify("Plugins.Extensions.vyxMetrixQN.plugin", "UpdateSkin");
    paso = Step::LastQuestion;
    showStatus(_("Completed. Sytem will be restarted.") + "...");
    scheduleStep(1s);
}

void RestoreWizard::setSkin() {
    tryTo([] {
        for (const auto& entry :
             settings::skinEntries(readOrThrow(host::folder("SCOPE_CONFIG") + "settings")))
            assignIfDeclared(entry);
    });
}

void RestoreWizard::askAboutWizards() {
    tell({.kind = Kind::Question,
          .text = _("No need to run the installation wizards after restoration, but if you wish you can run "
                    "after restart.") +
                  _("You want to run the installation wizards?"),
          .timeout = 30s,
          .defaultAnswer = false,
          .title = _("Quorvi updates wizard")},
         "cancelar");
}

void RestoreWizard::cancelar(host::Flag respuesta) {
    settings::keepCopy();
    tryTo([&] {
        settings::edit(settings::kFile,
                       [&](std::string old) { return settings::withFirstRun(std::move(old), respuesta); });
        log().line(respuesta ? "->WIZARD ENABLED" : "->WIZARD DISABLED");
    });
    invoke("terminar");
}

void RestoreWizard::replace_in_file(const std::string& filename, std::string_view oldtext,
                                    std::string_view newtext) {
    tryTo([&] {
        settings::edit(filename,
                       [&](const std::string& old) { return text::replaceAll(old, oldtext, newtext); });
    });
}

void RestoreWizard::ajustasettings() {
    tryTo([this] {
        const auto language = host::textOf(host::setting("osd.language").attr("value"));
        settings::edit(settings::kFile,
                       [&](std::string old) { return settings::adjusted(std::move(old), language); });
        log().line("->SETTINGS file UPDATED");
    });
}

void RestoreWizard::terminar() {
    invoke("ajustasettings");
    disarmStick(false);
    log().line("\n **** END - REBOOT ****\n");
    log().date();
    log().keepCopy();
    if (const auto warning = lastWarning(); !warning.empty())
        tell({.kind = Kind::Warning, .text = warning, .title = _("Quorvi updates wizard")}, "rebootNow");
    else
        invoke("rebootNow");
}

std::string RestoreWizard::lastWarning() const {
    if (stick != Stick::Stranded)
        return "";
    // A stick plugged in since may have been disarmed, and the archive kept for it retired.
    const bool pulledBack = keptAside && !files::exists(keptArchive(backuppath));
    std::vector<std::string> warnings;
    for (const auto& warning : {*stuckWarning, pulledBack ? "" : *pulledWarning}) {
        if (!warning.empty())
            warnings.push_back(warning);
    }
    return text::join(warnings, "\n\n");
}

void RestoreWizard::rebootNow(py::handle /*answer*/) {
    // Forced, because a GUI that ends in good order would write its own settings over the restored ones.
    // Nothing is unmounted then: the new plugins, the log and the archive's name must be written out first.
    files::flushDevice("/");
    files::flushDevice(backuppath);
    shell::failureOf({"reboot", "-f"});
    close();
}

RestoreWizard::Stick RestoreWizard::disarmStick(bool linesFollow) {
    if (stick != Stick::Untried)
        return stick;
    const auto site = log().flashSite();
    auto folder = site ? site->path() : "";
    if (folder.empty())
        folder = flashedFrom;
    arming::Outcome done;
    // Unsearched, the partitions may still hold an armed stick.
    const bool searched = tryTo([&] { done = disarmThisModel(site, folder, false); });

    const auto summary = site ? "USB:[" + site->stick + "]\nPATH:[" + site->folder + "]" : "NA";
    std::vector<std::string> items{"-> INFO[" + summary + "]",
                                   "-> USB PATH[" + (folder.empty() ? places::kNoDevice : folder) + "]"};
    if (done.logged.restored)
        items.emplace_back("-> NOFORCE RESTORED");
    if (done.logged.renamed)
        items.emplace_back("-> FORCE RENAMED TO NOFORCE");
    // Its answer settles the record's stick, but not a line that names the same stick as lost, or as the one
    // that a kept archive waits for: only a line of its own settles that one.
    const auto namedElsewhere = [&](const FlashSite& flashed) {
        const auto& owners = flashed.ledger.keptFor;
        return std::ranges::find(owners, flashed.identity) != owners.end() ||
               std::ranges::any_of(flashed.ledger.lost, [&](const arming::Recorded& lost) {
                   return lost.stick == flashed.identity;
               });
    };
    const auto answered = site && !namedElsewhere(*site) ? site->identity : "";
    std::ranges::move(disarmItems(done, false, answered), std::back_inserter(items));
    // Its answer to the record settles no stick that may stay armed: every later disarm is to look for it.
    for (const auto& record : done.unsettled) {
        if (!record.stick.empty())
            items.push_back(ledger::mayBeArmed(record));
    }
    // An archive kept aside for sticks that this disarm settled waits for nothing now; it goes before the one
    // restored now, the newest, takes the same retired name.
    if (const auto retired = retireKeptArchive(done, site, backuppath))
        items.push_back(*retired);
    log().items(items);
    if (linesFollow)
        log().line("");

    if (!searched || done.leftForTheFlash)
        stick = Stick::Armed;
    else if (done.mayStayArmed())
        stick = Stick::Stranded;
    else
        stick = Stick::Disarmed;
    const auto warn = [](std::string_view pattern, const std::vector<std::string>& folders) -> std::string {
        return folders.empty() ? "" : text::fill(pattern, {text::join(folders, ", ")});
    };
    strandedAt = done.stillArmed.empty() ? (done.outOfReach.empty() ? "" : done.outOfReach.front())
                                         : done.stillArmed.front();
    // Only those sticks take back the archive that is kept aside for them; where one is tied to no identity,
    // any stick that flashes the box does.
    py::list owners;
    if (done.strandedUnnamed) {
        owners.append("");
    } else {
        for (const auto& record : done.unsettled)
            owners.append(record.stick);
    }
    keptFor = owners;
    stuckWarning = firmware::stuckWarning(done.stillArmed);
    pulledWarning = warn(_("The stick that holds %s flashed this box and is still armed. Plug it into this "
                           "box while it runs, so that it is disarmed, and never into a box that is off."),
                         done.outOfReach);
    return stick;
}

}  // namespace firmware
