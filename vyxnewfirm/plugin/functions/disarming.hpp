#pragma once

#include <optional>
#include <string>

#include "image/arming.hpp"
#include "wizard_log.hpp"

namespace firmware {

/// What this box knows of where the stick may be armed: the folder that `site` names (or else `logged`), the
/// folders that it keeps as lost, the folder that step 4 noted since this start, and this model's folder on
/// every mounted partition.
arming::Places placesToDisarm(const std::optional<FlashSite>& site, const std::string& logged);

/// The one disarm, over placesToDisarm().
arming::Outcome disarmThisModel(const std::optional<FlashSite>& site, const std::string& logged,
                                bool thisStartToo);

/// The log's items for the folders that a disarm disarmed, and for those that stay armed.
std::vector<std::string> disarmItems(const std::vector<std::string>& disarmed,
                                     const std::vector<std::string>& stillArmed);

}  // namespace firmware
