// The restore wizard's steps: the archive is unpacked, the network restarted and the package index refreshed.

#include <sys/stat.h>

#include "backup/archive.hpp"
#include "common/host/services.hpp"
#include "common/text.hpp"
#include "functions/disarming.hpp"
#include "restore/unpacking.hpp"
#include "screens/restore_wizard.hpp"

namespace firmware {
namespace {

using namespace std::chrono_literals;

constexpr char kPreStartScript[] = "/usr/bin/enigma2_pre_start.sh";
constexpr mode_t kExecutable = 0755;

const char* indexVerdict(std::string_view output, bool failed) {
    if (text::contains(output, "bad address"))
        return "->OPKG UPDATE Retrun Bad Adress";
    if (text::contains(output, "wget returned 1"))
        return "->OPKG UPDATE feeds are down for maintenance";
    return failed ? "->OPKG UPDATE FAILED" : "->OPKG UPDATE Finished OK";
}

}  // namespace

void RestoreWizard::inicio() {
    if (incompatible) {
        leave();
        return;
    }
    stopCountdown();
    stepDue = false;
    invoke("inicioMostrar");

    switch (paso) {
        case Step::Start: begin(); break;
        case Step::Announce: announce(); break;
        case Step::Unpack: unpack(); break;
        case Step::Network:
            paso = Step::Index;
            invoke("reiniciarRed");
            break;
        case Step::Index: refreshIndex(); break;
        case Step::Offer: offerPlugins(); break;
        case Step::Install: startInstallation(); break;
        default: askAboutWizards();
    }
}

void RestoreWizard::begin() {
    flecha.show();
    showKeys(false);
    paso = Step::Announce;
    scheduleStep(1s);
}

void RestoreWizard::announce() {
    mensaje += "\n->" + _("File") + ": " + archivePath() + " (" + plugin::gettam(archivePath()) + ") ...";
    text.setText(*mensaje + "\n........................");
    paso = Step::Unpack;
    scheduleStep(2s);
}

void RestoreWizard::unpack() {
    const auto path = archivePath();
    const auto donePath = archive::retiredName(backuppath, archiveName(), "done");
    const auto failure = unpacking::overRoot(path);
    if (failure)
        mensaje += "\n" + *failure;
    showStatus(_("Finish restoration. Please wait") + "...");
    paso = Step::Network;

    if (failure) {
        // The steps wait for the box, or their own dialogs would open on top of it.
        log().error(*failure + " - " + loggable(path));
        tell({.kind = host::Message::Kind::Error, .text = *failure + " - " + path, .timeout = 10s},
             "failureSeen");
        return;
    }
    log().line("->Restored[" + loggable(path) + "]");
    // Under its done name the archive is not offered again, so from then on a power cut must not leave a
    // stick that flashes the restored files away. While the stick is armed for the flash to come, the
    // archive keeps its name; while one may stay armed beyond reach, it waits aside for that stick.
    switch (disarmStick()) {
        case Stick::Disarmed:
            if (const auto renamed = unpacking::retire(path, donePath))
                log().line("->BACKUP RENAMED[" + loggable(donePath) + "]");
            else
                log().error(loggable(donePath) + ": " + renamed.reason());
            break;
        case Stick::Stranded: keepAside(path); break;
        default: log().error(loggable(path) + ": kept, since the stick is still armed");
    }
    scheduleStep(1s);
}

void RestoreWizard::keepAside(const std::string& path) {
    const auto kept = keptArchive(backuppath);
    // On the disk before the archive moves, so that no power cut leaves it kept for no stick, or for any.
    std::vector<std::string> owners;
    for (const auto stick : keptFor.get())
        owners.push_back(ledger::keptFor(host::textOf(stick)));
    auto written = log().items(owners);
    if (written)
        written = files::flush(log().path());
    if (!written)
        log().error(loggable(log().path()) + ": " + written.reason());
    if (const auto moved = unpacking::retire(path, kept)) {
        keptAside = true;
        log().line("->BACKUP KEPT[" + loggable(kept) + "][" + loggable(*strandedAt) + "]");
    } else {
        log().error(loggable(kept) + ": " + moved.reason());
    }
}

void RestoreWizard::failureSeen(py::handle /*answer*/) {
    scheduleStep(1s);
}

void RestoreWizard::reiniciarRed() {
    if (!tryTo([this] { host::restartNetwork(method("seguirRed")); }))
        invoke("seguirRed", false);
}

void RestoreWizard::seguirRed(py::handle resok) {
    if (gone())
        return;
    const bool failed = !resok.is_none() && !host::truthy(resok);
    log().line(failed ? "->NET RESTART FAILED" : "->NET RESTART OK");
    scheduleStep(2s);
    invoke("inicializar");
}

void RestoreWizard::refreshIndex() {
    paso = Step::Offer;
    console = host::runInConsole("opkg update", method("opkgUpdateFinished"));
}

void RestoreWizard::opkgUpdateFinished(py::handle result, py::handle retval, py::handle /*extra_args*/) {
    if (gone())
        return;
    log().line(indexVerdict(host::fromPython(result).value_or(""), host::truthy(retval)));
    ::chmod(kPreStartScript, kExecutable);
    scheduleStep(3s);
}

}  // namespace firmware
