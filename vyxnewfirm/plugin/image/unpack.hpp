#pragma once

#include <functional>
#include <string>

#include "image/model_folder.hpp"

/// Step 4's unpack of a zipped image onto the stick, whose model folder the boot loader flashes from. The zip
/// and the stick are outside input. An unpack either leaves the image whole and checked, with the record
/// written before any marker, or leaves the model folder disarmed, what it wrote removed and what it replaced
/// outside the model folder put back. It writes neither into the backup folder nor over the zip.
namespace firmware::unpack {

/// Where the image goes.
struct Site {
    std::string stick;         ///< the mount point, ending in "/"
    std::string folder;        ///< the model folder, relative to it
    std::string backupFolder;  ///< which no member may reach
};

/// What the record made of the step.
enum class Record {
    Written,   ///< on disk: the markers may follow
    Withheld,  ///< the step goes no further, but the image, unarmed, may stay
    Failed,    ///< it could not be written, and has said why
};

/// What the unpack asks of its caller. The first two are the module's functions, which other plugins may
/// rebind.
struct Hooks {
    std::function<double(const std::string& path)> freeKiB;
    /// Whether all that the zip lists lies below `stick` with its size; writes the unpack report when not.
    std::function<bool(const std::string& zip, const std::string& stick)> isUnpacked;
    /// Names the stick in the log, and whether its markers will arm it. Called once the image but its
    /// markers is unpacked and checked, before they are written.
    std::function<Record(bool arms)> record;
    std::function<void()> emptying;   ///< the model folder's files are about to be removed
    std::function<void()> discarded;  ///< what a failed unpack wrote has been removed
};

enum class Ending {
    Whole,        ///< recorded, with its markers in their disarmed form, for the caller to arm
    Kept,         ///< whole, its markers disarmed, but the record withheld
    ZipMissing,   ///< the zip is not there
    ReadOnly,     ///< the stick can't be written
    Refused,      ///< the zip would unpack otherwise than it is checked, or off the stick
    NoRoom,       ///< the stick is too full
    Failed,       ///< unzip failed, or the image is damaged
    Mismatching,  ///< files are missing; the unpack report names the first
    Unrecorded,   ///< the record could not be written, or was withheld from an image that is not whole
};

struct Outcome {
    Ending ending;
    std::string hazard;               ///< why the zip was refused
    double freeMb = 0;                ///< what the stick had, when it had too little
    double neededMb = 0;              ///< what the image needs, with a margin
    model_folder::Disarmed disarmed;  ///< the image's armed markers, which stand disarmed
};

/// Unpacks `zip` at the stick's top. Throws what the hooks throw, and std::system_error when the zip's size
/// can't be read; either way the model folder is left disarmed and the stick's replaced files put back.
Outcome ontoStick(const std::string& zip, const Site& site, const Hooks& hooks);

}  // namespace firmware::unpack
