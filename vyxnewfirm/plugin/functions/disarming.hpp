#pragma once

#include <optional>
#include <string>
#include <string_view>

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
/// The sticks that the archive kept aside waits for and that may still be armed; nothing where an older log
/// doesn't tell, and any stick that flashed the box may be one.
std::optional<std::vector<std::string>> keptFor(const std::optional<FlashSite>& site);
/// Retires the archive kept aside in `backupFolder` once `done` has settled every stick that it waits for.
/// Returns the log's item, if it did anything.
std::optional<std::string> retireKeptArchive(const arming::Outcome& done,
                                             const std::optional<FlashSite>& site,
                                             const std::string& backupFolder);

/// What the screen says of `folders`, armed where no disarm can reach them; empty when there are none.
std::string stuckWarning(const std::vector<std::string>& folders);

/// The log's items for the folders that a disarm disarmed, for those that stay armed, and for the sticks
/// that it settled but `answered`, the stick whose record a restore answers, as its answer settles it.
std::vector<std::string> disarmItems(const arming::Outcome& done, bool withTheLogged = true,
                                     std::string_view answered = {});

}  // namespace firmware
