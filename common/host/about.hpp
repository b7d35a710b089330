#pragma once

#include <optional>
#include <string>

/// The facts that the GUI and the image keep about the receiver. Not every image has them all: a fact that is
/// missing, or of the wrong kind, throws.
namespace host::about {

/// The answer of a getter of `boxbranding`, such as "getOEVersion".
std::string image(const char* getter);
/// The answer of a getter of the GUI's `about`, such as "getCPUString".
std::string gui(const char* getter);
/// An item of the GUI's `BoxInfo`, such as "ChipsetString".
std::string item(const char* name);

std::string deviceName();
std::string cpuSpeed();
std::string cpuCores();

struct BootSlot {
    std::string slot;
    std::string mode;
};

/// Nothing on a receiver with room for one image only.
std::optional<BootSlot> bootSlot();

/// "width" or "height", in pixels.
std::string desktop(const char* dimension);

/// By the module's own `getFPVersion`, whose source differs from image to image.
std::optional<int> frontProcessorVersion();

}  // namespace host::about
