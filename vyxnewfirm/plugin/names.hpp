#pragma once

#include <array>
#include <vector>

#include "common/host/function.hpp"
#include "common/translation.hpp"

/// The module's state and functions, under the names by which other plugins read and rebind them.
namespace firmware::plugin {

using host::Function;
using host::Global;
using Text = std::string;

inline const Global<Text> lang{"lang"};                  ///< the GUI's language, "es_ES"
inline const Global<Text> lenguaje{"lenguaje"};          ///< its first two letters
inline const Global<Text> glenguaje{"glenguaje"};        ///< the same, for the help screen
inline const Global<Text> excluidosFW{"excluidosFW"};    ///< image versions that need a clean installation
inline const Global<Text> mediapath{"mediapath"};        ///< the backup device's mount point, ending in "/"
inline const Global<Text> backuppath{"backuppath"};      ///< the backup folder on it
inline const Global<Text> backupfile{"backupfile"};      ///< the archive's name
inline const Global<bool> selectdevice{"selectdevice"};  ///< there is a choice of devices
inline const Global<bool> net{"net"};                    ///< no partition is mounted as the hard disk
inline const Global<int> mont{"mont"};                   ///< mounted partitions that have a device
inline const Global<py::object> selusbs{"selusbs"};      ///< the choice of image source, or None
inline const Global<bool> verde{"verde"};                ///< the green key may lead to the next step
inline const Global<Text> imagePath{"imagePath"};        ///< where online flashing keeps its downloads
inline const Global<Text> flashPath{"flashPath"};        ///< where it unpacks them
inline const Global<std::vector<Text>> rutascopia{"rutascopia"};  ///< the groups of paths to back up
inline const Global<Text> protegidos{"protegidos"};               ///< add-ons that belong to the image

/// A yes/no option of the backup. None is saved: each starts from its default with the GUI.
struct BackupOption {
    const char* name;
    bool forStaff;             ///< off by default, and offered only where there is an extra-paths file
    std::string_view label;    ///< in the list of options
    std::string_view caption;  ///< in the summary

    py::object entry() const { return host::global(name); }
    bool isOn() const { return host::truthy(entry().attr("value")); }
};

inline constexpr BackupOption copychannels{"copychannels", false, N_("Include channel list"), N_("Channels")};
inline constexpr BackupOption copyfiles{"copyfiles", false, N_("Include picons files"),
                                        N_("Picon files a other images")};
inline constexpr BackupOption copycam{"copycam", false, N_("Include camd and script files"),
                                      N_("Scripts and camd files")};
inline constexpr BackupOption copysettings{"copysettings", false, N_("Include common settings"),
                                           N_("Common settings")};
inline constexpr BackupOption copyplugins{"copyplugins", true, N_("Include plugins, extensions and skins"),
                                          N_("Plugins and Skins")};
inline constexpr BackupOption copyxml{"copyxml", true, N_("Include custom files of xml file"),
                                      N_("Extra files of .xml")};
inline constexpr std::array kBackupOptions{copychannels, copyfiles,   copycam,
                                           copysettings, copyplugins, copyxml};

/// In the configuration tree: "Leave the default skin of the new image".
inline constexpr char kSkinOption[] = "misc.vyxnewfirms_skin_default";

// functions/backup.cpp
inline const Function<Text(Text)> procesacopia{"procesacopia"};  ///< the command that writes an archive
inline const Function<Text(Text)> devcarpetas{"devcarpetas"};    ///< the user's add-ons, as shell words
inline const Function<bool(Text)> rutavalida{"rutavalida"};      ///< the add-on is not the image's own

// functions/commands.cpp
inline const Function<Text(Text, bool, Text)> cargaosinfo{"cargaosinfo"};  ///< runs a line for its output
inline const Function<bool(Text)> cargaosinfo2{"cargaosinfo2"};            ///< runs a line for its success

// functions/facts.cpp
inline const Function<Text(Text)> gettam{"gettam"};      ///< a file's size
inline const Function<Text(Text)> getfecha{"getfecha"};  ///< a file's date
inline const Function<Text(double)> Humanizer{"Humanizer"};
inline const Function<Text()> getInfoNet{"getInfoNet"};      ///< the receiver's network address
inline const Function<Text()> getsoversion{"getsoversion"};  ///< the running image's version

// functions/images.cpp
inline const Function<std::optional<std::vector<Text>>(Text)> getzips{"getzips"};  ///< the images in a folder
inline const Function<bool(Text, Text)> verificaDes{"verificaDes"};  ///< a zip has been unpacked whole
inline const Function<Text(Text)> usbImageVersion{"usbImageVersion"};
inline const Function<std::pair<Text, Text>(Text)> infoboxnum{"infoboxnum"};  ///< folder and instruction

// functions/storage.cpp
inline const Function<void()> chkDevices{"chkDevices"};  ///< chooses the backup device
inline const Function<bool()> getRutaBk{"getRutaBk"};    ///< the same; false when there is none
inline const Function<bool()> getRutaRes{"getRutaRes"};  ///< chooses the device that holds a backup
inline const Function<Text()> SearchUSBcanidate{"SearchUSBcanidate"};  ///< the stick's mount point
inline const Function<double(Text)> Freespace{"Freespace"};            ///< in KiB

// Bound from the image and the menu plugin.
inline const Function<Text()> getBoxType{"getBoxType"};
inline const Function<Text()> getImageVersion{"getImageVersion"};
inline const Function<Text()> getImageBuild{"getImageBuild"};
inline const Function<py::object(bool)> tipoModelo{"tipoModelo"};  ///< the receiver's model

/// Makes `device` the backup device: a mount point, with or without its final "/", or a text in place of one.
void useDevice(const Text& device);

}  // namespace firmware::plugin
