#include "screens/installed.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "common/host/receiver.hpp"
#include "common/text.hpp"

namespace panel {
namespace {

/// The endings that a module's file may have.
constexpr std::string_view kInterpreted = ".pyo .py .pyc";
constexpr std::string_view kCompiled = ".pyo .so";
constexpr std::string_view kAnyForm = ".pyo .so .py .pyc";

struct Location {
    Target target;
    std::string_view stem;
    std::string_view endings;
};

constexpr auto kLocations = std::to_array<Location>({
    {Target::Backups, "Plugins/Extensions/tarvoMenu/zelPlugins/zelBackups/plugin", kAnyForm},
    {Target::CamManager, "Plugins/Extensions/tarvoMenu/zelPlugins/zelCAMD/plugin", kAnyForm},
    {Target::CCcamInfo, "Screens/CCcamInfo", kInterpreted},
    {Target::DeviceManager, "Plugins/SystemPlugins/DeviceManager/plugin", kInterpreted},
    {Target::Dorvani, "Plugins/Extensions/Dorvani/plugin", kCompiled},
    {Target::Explorer, "Plugins/Extensions/tarvoMenu/zelPlugins/KroExplorer/plugin", kAnyForm},
    {Target::GlassSysUtil, "Plugins/Extensions/GlassSysUtil/plugin", kInterpreted},
    {Target::OScamInfo, "Screens/OScamInfo", kInterpreted},
    {Target::SignalInfo, "Plugins/SystemPlugins/Ostrelle/plugin", kAnyForm},
    {Target::SkinSelector, "Screens/SkinSelector", kInterpreted},
    {Target::StreamingClients, "Screens/StreamingClientsInfo", kAnyForm},
    {Target::VideoTune, "Plugins/SystemPlugins/VideoTune/plugin", kInterpreted},
});

}  // namespace

bool isInstalled(Target target) {
    const auto& location = *std::ranges::find(kLocations, target, &Location::target);
    return std::ranges::any_of(text::words(location.endings), [&](std::string_view ending) {
        return host::fileExists(fmt::format("/usr/lib/enigma2/python/{}{}", location.stem, ending));
    });
}

}  // namespace panel
