#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "common/files.hpp"

/// The GUI's own screen that downloads an image and flashes it. Newer images have it built in; older ones
/// have it in a plugin.
namespace firmware::online {

inline constexpr char kBuiltIn[] = "/usr/lib/enigma2/python/Screens/FlashManager.pyc";
inline constexpr char kInPlugin[] =
    "/usr/lib/enigma2/python/Plugins/SystemPlugins/SoftwareManager/Flash_online";
inline constexpr char kFlashWriter[] = "/usr/bin/ofgwrite";
inline constexpr double kNeededKiB = 300'000;

inline bool isInstalled() {
    const auto inPlugin = [](const char* ending) { return files::exists(std::string(kInPlugin) + ending); };
    return std::ranges::any_of(std::array{".pyo", ".so", ".pyc", ".py"}, inPlugin) || files::exists(kBuiltIn);
}

struct Screen {
    const char* module;
    const char* name;
};

inline Screen screen() {
    if (files::exists(kBuiltIn))
        return {"Screens.FlashManager", "FlashManager"};
    return {"Plugins.SystemPlugins.SoftwareManager.Flash_online", "FlashOnline"};
}

}  // namespace firmware::online
