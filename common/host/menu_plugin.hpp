#pragma once

#include <optional>
#include <string>

#include "common/host/python.hpp"

/// The services of the menu plugin and of its sub-plugins.
namespace host::menu {

inline constexpr const char* kModule = "Plugins.Extensions.tarvoMenu.plugin";
inline constexpr const char* kUpdatesModule = "Plugins.Extensions.tarvoMenu.zelPlugins.descargasZEL.plugin";

/// The pixels in the skin in use for a length in the HD layout, by the usual factor or by another.
int scaled(double length);
int scaled(double length, double factor);
std::string regularFont();
/// Into the screen's widgets "barrapix_arr" and "barrapix_abj".
void drawScrollBar(py::handle screen);

/// Drops the kernel's caches; `reason` tells the plugin who asks.
void cleanMemory(const char* reason);

std::string modelName();
/// A short lower-case word.
std::string brandKey();

/// One try at the news of the latest updates. What the updates tool wants kept of them is handed back to it.
std::optional<std::string> latestUpdates();

}  // namespace host::menu
