#pragma once

#include <optional>
#include <string>

#include "image/arming.hpp"
#include "wizard_log.hpp"

namespace firmware {

/// What this box knows of where the stick may be armed: the folder that `site` names (or else `logged`), the
/// folders that it keeps as lost, the folder that step 4 noted since this start, and this model's folder on
/// every mounted partition. The log's folder may be armed while its record is unanswered, or while an
/// archive is kept aside for it.
arming::Places placesToDisarm(const std::optional<FlashSite>& site, const std::string& logged,
                              arming::Scope scope = arming::Scope::All);

/// The one disarm, over placesToDisarm().
arming::Outcome disarmThisModel(const std::optional<FlashSite>& site, const std::string& logged,
                                bool thisStartToo, arming::Scope scope = arming::Scope::All);

/// Where the restore keeps the archive aside while the stick that the log names may stay armed: under a
/// name that no first run restores, unless that stick has just flashed the box again.
std::string keptArchive(const std::string& backupFolder);
/// Retires the archive kept aside in `backupFolder` once `done` has left the log's folder disarmed.
/// Returns the log's item, if it did anything.
std::optional<std::string> retireKeptArchive(const arming::Outcome& done, const std::string& backupFolder);

/// The log's items for the folders that a disarm disarmed, and for those that stay armed.
std::vector<std::string> disarmItems(const std::vector<std::string>& disarmed,
                                     const std::vector<std::string>& stillArmed);

}  // namespace firmware
