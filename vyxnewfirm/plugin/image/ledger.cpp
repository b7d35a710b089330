#include "image/ledger.hpp"

#include <unordered_set>

#include "common/text.hpp"
#include "wizard_log.hpp"

namespace firmware::ledger {
namespace {

constexpr char kMayBeArmed[] = "->MAY BE ARMED [";
constexpr char kNotArmed[] = "->NOT ARMED [";
constexpr char kKeptFor[] = "->KEPT FOR [";

}  // namespace

Ledger read(std::string_view log, std::size_t record, std::string_view recordStick) {
    Ledger ledger;
    // A stick is settled by a line after the one that names it: a later line may name it anew.
    std::unordered_set<std::string> settled;
    std::unordered_set<std::string> settledAfterRecord;
    bool anyStick = false;   // the kept archive waits for any stick that flashes the box
    bool inKeptFor = false;  // the line before names a stick that the kept archive waits for
    for (const auto line : text::lines(log)) {
        const auto start = static_cast<std::size_t>(line.data() - log.data());
        const bool keptForLine = line.starts_with(kKeptFor);
        if (keptForLine && !inKeptFor) {  // a new archive kept aside, or a new log
            ledger.keptFor.clear();
            anyStick = false;
        }
        inKeptFor = keptForLine;
        if (line.starts_with(kMayBeArmed)) {
            arming::Recorded lost{std::string(text::between(line, kMayBeArmed, "]")),
                                  std::string(text::between(line, "][", "]"))};
            settled.erase(lost.stick);
            ledger.lost.push_back(std::move(lost));
        } else if (keptForLine) {
            const std::string stick(text::between(line, kKeptFor, "]"));
            settled.erase(stick);
            anyStick = anyStick || stick.empty();
            ledger.keptFor.push_back(stick);
            ledger.ownersKnown = !anyStick;
        } else if (line.starts_with(kNotArmed)) {
            std::string stick(text::between(line, kNotArmed, "]"));
            if (record != std::string_view::npos && start > record)
                settledAfterRecord.insert(stick);
            settled.insert(std::move(stick));
        } else if (line == kNothingToArm && record != std::string_view::npos && start > record) {
            ledger.recordArms = false;
        }
    }
    ledger.recordSettled = !recordStick.empty() && settledAfterRecord.contains(std::string(recordStick));
    // A stick without an identity can't be told from another: only its folder, searched, settles it.
    settled.erase("");
    std::unordered_set<std::string> seen;
    std::erase_if(ledger.lost, [&](const arming::Recorded& lost) {
        return settled.contains(lost.stick) || !seen.insert(lost.folder + '\n' + lost.stick).second;
    });
    seen.clear();
    std::erase_if(ledger.keptFor, [&](const std::string& stick) {
        return settled.contains(stick) || !seen.insert(stick).second;
    });
    return ledger;
}

std::string mayBeArmed(const arming::Recorded& record) {
    return kMayBeArmed + loggable(record.folder) + "][" + loggable(record.stick) + "]";
}

std::string notArmed(std::string_view identity) {
    return kNotArmed + loggable(identity) + "]";
}

std::string keptFor(std::string_view identity) {
    return kKeptFor + loggable(identity) + "]";
}

}  // namespace firmware::ledger
