#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "image/model_folder.hpp"

/// The one disarm: every folder that could make the next boot flash this model, wherever the stick is now.
namespace firmware::arming {

/// `path` with its separators single and a final "/", so that two names of one folder compare equal.
std::string normal(const std::string& path);

/// Which folders a disarm may touch.
enum class Scope {
    All,   ///< every folder of this model: at a first run, the box may just have been flashed from any
    Ours,  ///< only what this plugin armed: a stick plugged in while the box runs may be prepared by hand
};

/// A folder that a record names, and the stick that it armed there.
struct Recorded {
    std::string folder;
    std::string stick;  ///< the identity that the stick holds; empty in an older record, which any stick fits
};

/// Where the stick keeps its identity, at its top, where neither an unpack nor a disarm removes it, so that a
/// power cut between a disarm and the next record can't make a stranger of the stick.
inline constexpr char kIdentityFile[] = ".quorvi-stick";

struct Identity {
    std::string value;   ///< empty when the stick can't be given one: the record then names none
    bool isNew = false;  ///< it was written onto the stick just now
};

/// The identity of the stick mounted at `stick`, for a record to name: the one that it holds, else a new one,
/// written at its top, where neither an unpack nor a disarm removes it.
Identity identify(const std::string& stick);
/// Removes a new identity that no record came to name, so that a failed run leaves the stick as it was.
void forget(const std::string& stick);

/// Where a folder of this model may be armed. Every folder ends in "/".
struct Places {
    std::string logged;             ///< the folder that the log names; empty when it names none
    std::string loggedStick;        ///< the identity of the stick that its record armed, if it names one
    bool loggedMayBeArmed = false;  ///< its record may have armed the stick, and nothing has settled it
    std::vector<Recorded> lost;     ///< folders that an earlier backup went on without, maybe armed
    std::string armedThisStart;     ///< the folder that step 4 armed since the box started, if any
    std::string modelFolder;        ///< this model's folder below a mount point; empty when unknown
    std::vector<std::string> mountPoints;  ///< of the mounted partitions that have a disk
    Scope scope = Scope::All;
};

/// What the disarm did, and what it left.
struct Outcome {
    std::string loggedFolder;             ///< the folder that the log names, as it was searched
    model_folder::Disarming logged;       ///< what was done there
    std::vector<std::string> disarmed;    ///< the other folders where a marker was renamed
    std::vector<std::string> stillArmed;  ///< mounted folders whose marker could not be renamed
    bool leftForTheFlash = false;         ///< a folder armed since this start was left alone
    std::vector<std::string> outOfReach;  ///< folders that may still be armed, on no mounted partition
    bool loggedSettled = false;           ///< the stick that the log's record armed is mounted, disarmed
    /// By folder, the armed markers that were renamed, for step 4 to arm again what step 3 disarmed.
    std::vector<std::pair<std::string, model_folder::Disarmed>> renamed;
    // The identities of the sticks that the record or a lost line names, as this disarm found them.
    std::vector<std::string> settled;  ///< mounted, and not armed now
    std::vector<Recorded> unsettled;   ///< out of reach or still armed; with no identity where none is named
    bool strandedUnnamed = false;      ///< a folder that may stay armed is tied to no identity

    /// No boot flashes the box from a folder that this disarm knows of, mounted or not.
    bool nothingArmed() const { return !mayStayArmed() && !leftForTheFlash; }
    /// A folder may stay armed with nothing here that can disarm it: out of reach, or not writable.
    bool mayStayArmed() const { return !stillArmed.empty() || !outOfReach.empty(); }
    /// Every folder where a marker was renamed, the log's first.
    std::vector<std::string> everyDisarmed() const;
};

/// The records whose folder may still be armed, and whose stick is on no mounted partition: the record of
/// the folder that step 4 armed since this start (with `thisStartToo`), the log's, and the lost ones.
std::vector<Recorded> unreached(const Places& places, bool thisStartToo);

/// Whether a folder of this model is armed on a mounted stick among `sticks`, by identity, or, without
/// `sticks`, on any mounted partition or at the log's folder. Asked before a disarm, so that what the disarm
/// settles can be made ready first.
bool armedOn(const Places& places, const std::optional<std::vector<std::string>>& sticks);

/// The identities of the sticks that the record or a lost line names and that are mounted, their folder not
/// armed: what a disarm would settle, found without one.
std::vector<std::string> notArmedNow(const Places& places);

/// Renames the markers as the restore does, in the log's folder and in this model's folder on every
/// mounted partition. What step 4 armed since this start is for the flash that it announced, so only
/// `thisStartToo` disarms it, and tells whether it is out of reach. A recorded folder is reached only while
/// the stick that the record armed is mounted: another one at its mount point is not that stick. Under
/// `Scope::Ours` it disarms only a folder that holds this plugin's note, or one that a record names.
Outcome disarm(const Places& places, bool thisStartToo);

}  // namespace firmware::arming
