#include "functions/disarming.hpp"

#include <algorithm>

#include "backup/archive.hpp"
#include "common/host/partitions.hpp"
#include "common/text.hpp"
#include "common/translation.hpp"
#include "names.hpp"
#include "places.hpp"
#include "restore/unpacking.hpp"

namespace firmware {
namespace {

constexpr char kNoModel[] = "000";  ///< the number of a box whose image names none

/// As the per-box table gives it for the model that the image names.
std::string thisModelsFolder() {
    const auto info = files::read(places::kImageInfo, files::kFewLines).value_or("");
    const auto line = text::join(text::lines(info), "");
    return plugin::infoboxnum(info.empty() ? kNoModel : std::string(text::between(line, "[", "]"))).first;
}

/// Whether the archive kept aside waits for the stick of the record: a restore that has answered the record
/// settled its stick, unless it kept the archive for it. An older log doesn't tell for which stick.
bool isKeptFor(const FlashSite& site) {
    const auto& owners = site.ledger.keptFor;
    return files::exists(keptArchive(plugin::backuppath)) &&
           (!site.ledger.ownersKnown || std::ranges::find(owners, site.identity) != owners.end());
}

}  // namespace

arming::Places placesToDisarm(const std::optional<FlashSite>& site, const std::string& logged,
                              arming::Scope scope) {
    arming::Places places{
        .logged = logged,
        .loggedStick = site ? site->identity : "",
        .loggedMayBeArmed = site && !site->isOnline && site->ledger.recordArms &&
                            !site->ledger.recordSettled && (!site->answered || isKeptFor(*site)),
        .lost = site ? site->ledger.lost : std::vector<arming::Recorded>{},
        .armedThisStart =
            std::string(text::trim(files::read(places::kArmedThisStart, files::kFewLines).value_or(""))),
        .modelFolder = thisModelsFolder(),
        .scope = scope};
    // A boot loader flashes from a disk. A mount point that the host lists without one may be the folder
    // that a pulled stick left, and would make that stick seem within reach.
    for (const auto& partition : host::Partition::reachable()) {
        if (partition.hasDevice())
            places.mountPoints.push_back(partition.mountPoint());
    }
    return places;
}

arming::Outcome disarmThisModel(const std::optional<FlashSite>& site, const std::string& logged,
                                bool thisStartToo, arming::Scope scope) {
    return arming::disarm(placesToDisarm(site, logged, scope), thisStartToo);
}

std::string keptArchive(const std::string& backupFolder) {
    return archive::retiredName(backupFolder, plugin::backupfile, "kept");
}

std::optional<std::vector<std::string>> keptFor(const std::optional<FlashSite>& site) {
    if (!site || !site->ledger.ownersKnown)
        return std::nullopt;
    return site->ledger.keptFor;
}

std::optional<std::string> retireKeptArchive(const arming::Outcome& done,
                                             const std::optional<FlashSite>& site,
                                             const std::string& backupFolder) {
    const auto kept = keptArchive(backupFolder);
    const auto owners = keptFor(site);
    const auto isSettled = [&](const std::string& stick) {
        return std::ranges::find(done.settled, stick) != done.settled.end();
    };
    const bool settled = owners ? std::ranges::all_of(*owners, isSettled) : done.loggedSettled;
    if (!settled || !files::exists(kept))
        return std::nullopt;
    const auto retired = archive::retiredName(backupFolder, plugin::backupfile, "done");
    if (const auto moved = unpacking::retire(kept, retired); !moved)
        return "->ERROR [" + loggable(retired) + ": " + moved.reason() + "]";
    return "->KEPT BACKUP RETIRED[" + loggable(retired) + "]";
}

std::string stuckWarning(const std::vector<std::string>& folders) {
    if (folders.empty())
        return "";
    return text::fill(
        _("The stick that holds %s is still armed, and it can't be disarmed. Remove it now, before "
          "the box restarts, or the box will be flashed again."),
        {text::join(folders, ", ")});
}

std::vector<std::string> disarmItems(const arming::Outcome& done, bool withTheLogged,
                                     std::string_view answered) {
    const auto disarmed = withTheLogged ? done.everyDisarmed() : done.disarmed;
    std::vector<std::string> items;
    items.reserve(disarmed.size() + done.stillArmed.size() + done.settled.size());
    for (const auto& folder : disarmed)
        items.push_back("-> DISARMED[" + loggable(folder) + "]");
    for (const auto& folder : done.stillArmed)
        items.push_back("->ERROR [" + loggable(folder) + ": the force marker could not be renamed]");
    for (const auto& stick : done.settled) {
        if (stick != answered)
            items.push_back(ledger::notArmed(stick));
    }
    return items;
}

}  // namespace firmware
