#pragma once

#include <string>

namespace panel {

/// The facts about the box and its image, up to the first that can't be had, then the tuners.
/// Throws when those can't be listed.
std::string boxFacts();

/// What follows the name in the window's title: the image's version, the temperatures and the memory.
std::string titleSuffix();

/// "4.4.35"; a blank on any failure.
std::string kernelRelease();

std::string hardwarePage();
std::string operatingSystemPage();

}  // namespace panel
