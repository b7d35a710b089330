// How the GUI finds the firmware manager: two menu entries and, on a first run with a backup, a wizard.

#include "common/files.hpp"
#include "common/host/neighbours.hpp"
#include "common/host/partitions.hpp"
#include "common/host/receiver.hpp"
#include "functions/disarming.hpp"
#include "functions/functions.hpp"
#include "media.hpp"
#include "names.hpp"
#include "places.hpp"

namespace firmware {
namespace {

constexpr char kHandOver[] = "/tmp/QuorvinewFirmsPath.log";  ///< tells other plugins where the backup is

int WizardPriority() {
    constexpr std::int64_t kSmallFlashBytes = 260 << 20;
    constexpr int kEarly = 1;
    constexpr int kLate = 26;

    const auto flash = files::space("/");
    const bool small =
        host::truthy(host::from("Components.SystemInfo", "BoxInfo").attr("getItem")("SmallFlash"));
    return small && flash && flash->total < kSmallFlashBytes ? kLate : kEarly;
}

void openManager(const py::object& session, const py::kwargs& /*ignored*/) {
    host::attempt([&] { session.attr("open")(host::global("vyxNewFirms")); });
}

py::list startSetup(py::handle menuid) {
    constexpr int kWeight = 99;

    py::list entries;
    if (menuid.equal(py::str("extended")))
        entries.append(
            py::make_tuple(_("Quorvi updates wizard"), host::global("main"), "quorvinewfirms", kWeight));
    return entries;
}

py::object menuDescriptor(const char* where, const char* action) {
    const auto descriptor = host::global("PluginDescriptor");
    return descriptor("name"_a = _("Quorvi updates wizard"),
                      "description"_a = _("Allows install new firmware keeping settings and data."),
                      "where"_a = descriptor.attr(where), "icon"_a = "icon.png",
                      "fnc"_a = host::global(action));
}

py::object wizardDescriptor() {
    const auto descriptor = host::global("PluginDescriptor");
    const auto wizard = py::make_tuple(host::global("WizardPriority")(), host::global("FirstUpdate"), "");
    return descriptor("name"_a = _("Quorvi auto restore"), "where"_a = descriptor.attr("WHERE_WIZARD"),
                      "needsRestart"_a = true, "fnc"_a = wizard);
}

/// Appends the items to the log, if there is one and there are any.
void appendToLog(const WizardLog& log, const std::vector<std::string>& items) {
    if (!items.empty() && files::exists(log.path()))
        log.items(items);
}

/// With no backup there is no restore to disarm the stick, which would flash the box at every boot. A stick
/// that the archive kept aside waits for, found armed, has just flashed the box: the archive goes back under
/// its name, to be restored, before the disarm, so that a power cut between the two leaves either an armed
/// stick beside it or the archive ready. Tells whether it did.
bool disarmWithoutRestore() {
    const WizardLog log(plugin::backuppath);
    const auto site = log.flashSite();
    const auto places = placesToDisarm(site, site ? site->path() : "");
    const auto kept = keptArchive(plugin::backuppath);
    std::optional<std::string> takeBack;
    bool takenBack = false;
    if (files::exists(kept) && arming::armedOn(places, keptFor(site))) {
        const auto archive = *plugin::backuppath + *plugin::backupfile;
        const auto moved = files::rename(kept, archive);
        takenBack = moved && files::flush(plugin::backuppath);
        takeBack = moved ? "->KEPT BACKUP TAKEN BACK[" + loggable(archive) + "]"
                         : "->ERROR [" + loggable(archive) + ": " + moved.reason() + "]";
    }
    auto items = disarmItems(arming::disarm(places, false));
    if (takeBack)
        items.push_back(*takeBack);
    appendToLog(log, items);
    return takenBack;
}

/// A power cut may have come between a disarm and its items in the log: what this start finds mounted and
/// not armed is settled before any question or warning reads the log.
void settleWhatIsNotArmed() {
    const WizardLog log(plugin::backuppath);
    const auto site = log.flashSite();
    std::vector<std::string> items;
    for (const auto& stick : arming::notArmedNow(placesToDisarm(site, site ? site->path() : "")))
        items.push_back(ledger::notArmed(stick));
    appendToLog(log, items);
}

/// The host's partition notice. A stick plugged in while the box runs is disarmed at once, if this plugin
/// armed it and not for a flash announced since this start; a stick prepared by hand is the user's.
void partitionListChanged(py::handle action, py::handle partition) {
    // A partition that has no mount point yet has nothing to disarm.
    const auto announced = host::Partition::of(partition);
    if (!action.equal(py::str("add")) || !announced || !announced->isReachable())
        return;
    // An error here would end the GUI.
    host::attempt([] {
        const WizardLog log(plugin::backuppath);
        const auto site = log.flashSite();
        const auto done = disarmThisModel(site, site ? site->path() : "", false, arming::Scope::Ours);
        auto items = disarmItems(done);
        if (const auto retired = retireKeptArchive(done, site, plugin::backuppath))
            items.push_back(*retired);
        appendToLog(log, items);
        // The next boot would flash the box from it: the user is to know now, not at the next restore.
        if (const auto warning = stuckWarning(done.stillArmed); !warning.empty()) {
            if (const auto liveTv = host::LiveTv::running())
                liveTv->tell({.kind = host::Message::Kind::Warning,
                              .text = warning,
                              .title = _("Quorvi updates wizard")});
        }
    });
}

/// Every partition that is mounted after the GUI has started is announced to the entries of this list.
void listenToPartitions(host::Module& module) {
    host::attempt([&] {
        const auto listeners = host::global("harddiskmanager").attr("on_partition_list_change");
        const auto listener = module.attr("partitionListChanged");
        if (!listeners.contains(listener))
            listeners.attr("append")(listener);
    });
}

bool isFirstRun() {
    return host::truthy(host::setting("misc.firstrun").attr("getValue")()) ||
           files::exists(places::kForceRestore);
}

py::list Plugins(const py::kwargs& /*ignored*/) {
    py::list descriptors;
    descriptors.append(menuDescriptor("WHERE_MENU", "startSetup"));
    descriptors.append(menuDescriptor("WHERE_PLUGINMENU", "main"));
    if (!isFirstRun())
        return descriptors;  // an ordinary boot wakes no disk

    const bool found = plugin::getRutaRes() && media::holdsBackup(plugin::backuppath, plugin::backupfile);
    if (found)
        host::attempt(settleWhatIsNotArmed);
    // The menu entries come first.
    if (found || host::attemptOr(false, disarmWithoutRestore))
        descriptors.append(wizardDescriptor());
    files::replace(kHandOver, *plugin::mediapath + "::" + *plugin::backuppath + "\n", files::Links::Refuse);
    return descriptors;
}

}  // namespace

void defineEntryPoints(host::Module& module) {
    module.def("WizardPriority", WizardPriority)
        .def("main", openManager, "session"_a)
        .def("startSetup", startSetup, "menuid"_a)
        .def("Plugins", Plugins)
        .def("partitionListChanged", partitionListChanged, "action"_a, "partition"_a = py::none());
    listenToPartitions(module);
}

}  // namespace firmware
