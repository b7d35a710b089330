#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// The folder on the stick from which a receiver's boot loader flashes.
namespace firmware::model_folder {

/// Whether `folder` holds a version file. Anything but a regular file there counts as none: a FIFO would
/// hold the reader, and a link could show a file from elsewhere as the image's version.
bool hasVersion(const std::string& folder);
/// The version of the image in `folder`, short enough for one line; empty when it has none.
/// Throws std::system_error when its version file can't be read.
std::string version(const std::string& folder);

// Members of a zip that is unpacked at the stick's top, as they bear on the model folder `folder`. Both
// paths are relative to that top. Names are compared as FAT stores them (stick.hpp).

/// Whether `member` is one of the force markers, armed or not, which the boot loader goes by.
bool isMarker(std::string_view folder, std::string_view member);
/// `member`, a marker, under the name of its disarmed form, which arm() turns into the armed one. The name
/// keeps its case and trailing dots, so that it stands for the same file as on FAT.
std::string disarmed(std::string_view member);
/// Whether `member` would make a folder of a marker or of the version file, which are read as files.
bool makesFolderOfKnownFile(std::string_view folder, std::string_view member);

/// False for a folder that isn't there, and for the top of a device, which holds the user's own files.
bool mayBeEmptied(const std::string& stick, const std::string& folder);
/// Removes the files in `folder`, but neither hidden ones nor sub-folders. Tells whether it removed any.
bool removeFiles(const std::string& folder);

/// Disarmed markers that stand for armed ones which this run disarmed itself: the image's own, unpacked in
/// their disarmed form, and what step 3 renamed of an earlier run's. Only these does arm() turn back.
struct Disarmed {
    bool force = false;        ///< "noforce" was "force", and no "noforce" stood beside it
    bool forceUpdate = false;  ///< "noforce.update" was "force.update"

    Disarmed& operator|=(const Disarmed& other) {
        force = force || other.force;
        forceUpdate = forceUpdate || other.forceUpdate;
        return *this;
    }
};

/// What `member`, a marker, stands for once unpacked in its disarmed form into `folder`.
Disarmed cameArmed(std::string_view folder, std::string_view member);
/// Whether `member`, a marker, is one that arm() arms once it is unpacked, with cameArmed()'s help.
bool arms(std::string_view folder, std::string_view member);

struct Arming {
    bool renamed = false;  ///< a "noforce" that came as such became "force"
    bool noted = false;    ///< "quorviforce" was written
    bool armed = false;    ///< the next boot flashes by itself
};

/// What keeps the markers in `folder` from being armed so that the new image can disarm them: the path in
/// the way and why; nothing when they may be armed. A folder that holds a marker but can't be written, or a
/// marker's name held by anything but a plain file, would leave the box flashing at every boot.
std::optional<std::pair<std::string, std::string>> hindranceToArming(const std::string& folder,
                                                                     const Disarmed& ours);

/// Whether arm() would leave `folder` armed.
bool wouldArm(const std::string& folder, const Disarmed& ours);

/// Puts the marker that came with the image, if any, into the form that makes the boot loader flash:
/// "noforce", as the image brings it, and what `ours` says this run disarmed.
Arming arm(const std::string& folder, const Disarmed& ours);

struct Disarming {
    bool restored = false;  ///< the marker that arm() had noted is "noforce" again
    bool renamed = false;   ///< another marker was disarmed
    bool stillArmed = false;
    Disarmed markers;  ///< which armed markers it renamed, the noted one aside
};

/// Whether a marker that `prefix` names is armed. The markers' names are appended to `prefix` as it stands.
bool isArmed(const std::string& prefix);

/// Whether the markers that `prefix` names are armed beside the note that arm() writes, as only this
/// plugin arms them. The markers' names are appended to `prefix` as it stands.
bool armedByUs(const std::string& prefix);

/// Keeps the next boot from flashing again. The markers' names are appended to `prefix` as it stands.
Disarming disarm(const std::string& prefix);

}  // namespace firmware::model_folder
