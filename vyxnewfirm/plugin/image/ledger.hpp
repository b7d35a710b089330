#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "image/arming.hpp"

/// The sticks that may be armed to flash this box, as the wizard log tells them: the one that the record
/// names, while its step 4 had a marker to arm, and those that an earlier backup went on without. Whichever
/// disarm finds one of them mounted and not armed settles it, for every later question, warning and archive
/// kept aside. Its items are lines of the log's own form, and a log without them reads as before.
namespace firmware::ledger {

/// The record's item where its step 4 has no marker to arm: the stick is flashed by hand, if at all.
inline constexpr char kNothingToArm[] = "-> NOTHING TO ARM";

/// What the log tells.
struct Ledger {
    bool recordArms = true;      ///< the record's step 4 had a marker to arm; an older record says nothing
    bool recordSettled = false;  ///< a disarm has found the record's stick mounted and not armed since
    std::vector<arming::Recorded> lost;  ///< unsettled, each once, in the order of the log
    std::vector<std::string> keptFor;    ///< unsettled sticks that the archive kept aside waits for
    bool ownersKnown = false;  ///< the log names the sticks that the kept archive waits for, not "any"
};

/// Reads `log` in one pass. `record` is where the record starts, `std::string_view::npos` for none, and
/// `recordStick` the identity that it names.
Ledger read(std::string_view log, std::size_t record, std::string_view recordStick);

/// The line of a stick that a backup went on without: it may be armed, out of reach.
std::string mayBeArmed(const arming::Recorded& record);
/// The item of a stick that a disarm found mounted and not armed.
std::string notArmed(std::string_view identity);
/// The item of a stick that the archive kept aside waits for; with no identity, of any stick that flashes the
/// box. The items that one writer writes one after another name every such stick, in place of earlier ones.
std::string keptFor(std::string_view identity);

}  // namespace firmware::ledger
