#include "functions/disarming.hpp"

#include "backup/archive.hpp"
#include "common/host/partitions.hpp"
#include "common/text.hpp"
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

}  // namespace

arming::Places placesToDisarm(const std::optional<FlashSite>& site, const std::string& logged,
                              arming::Scope scope) {
    arming::Places places{
        .logged = logged,
        .loggedStick = site ? site->identity : "",
        .loggedMayBeArmed =
            site && !site->isOnline && (!site->answered || files::exists(keptArchive(plugin::backuppath))),
        .lost = site ? site->lost : std::vector<arming::Recorded>{},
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

std::optional<std::string> retireKeptArchive(const arming::Outcome& done, const std::string& backupFolder) {
    const auto kept = keptArchive(backupFolder);
    if (!done.loggedSettled || !files::exists(kept))
        return std::nullopt;
    const auto retired = archive::retiredName(backupFolder, plugin::backupfile, "done");
    if (const auto moved = unpacking::retire(kept, retired); !moved)
        return "->ERROR [" + loggable(retired) + ": " + moved.reason() + "]";
    return "->KEPT BACKUP RETIRED[" + loggable(retired) + "]";
}

std::vector<std::string> disarmItems(const std::vector<std::string>& disarmed,
                                     const std::vector<std::string>& stillArmed) {
    std::vector<std::string> items;
    items.reserve(disarmed.size() + stillArmed.size());
    for (const auto& folder : disarmed)
        items.push_back("-> DISARMED[" + loggable(folder) + "]");
    for (const auto& folder : stillArmed)
        items.push_back("->ERROR [" + loggable(folder) + ": the force marker could not be renamed]");
    return items;
}

}  // namespace firmware
