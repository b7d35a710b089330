#include "functions/disarming.hpp"

#include "common/host/partitions.hpp"
#include "common/text.hpp"
#include "names.hpp"
#include "places.hpp"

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

arming::Places placesToDisarm(const std::optional<FlashSite>& site, const std::string& logged) {
    arming::Places places{
        .logged = logged,
        .loggedStick = site ? site->identity : "",
        .loggedMayBeArmed = site && !site->isOnline && !site->answered,
        .lost = site ? site->lost : std::vector<arming::Recorded>{},
        .armedThisStart =
            std::string(text::trim(files::read(places::kArmedThisStart, files::kFewLines).value_or(""))),
        .modelFolder = thisModelsFolder()};
    // A boot loader flashes from a disk. A mount point that the host lists without one may be the folder
    // that a pulled stick left, and would make that stick seem within reach.
    for (const auto& partition : host::Partition::all()) {
        if (partition.hasDevice())
            places.mountPoints.push_back(partition.mountPoint());
    }
    return places;
}

arming::Outcome disarmThisModel(const std::optional<FlashSite>& site, const std::string& logged,
                                bool thisStartToo) {
    return arming::disarm(placesToDisarm(site, logged), thisStartToo);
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
