/*
 * Asks the GUI's Python modules for facts about the receiver and turns the answers into C++
 * values. Some answers are cast, which throws when they don't convert, and others go through
 * textOf().
 */
#include "common/host/about.hpp"

#include "common/host/module.hpp"

namespace host::about {
namespace {

py::object ask(const char* getter) {
    return from("Components.About", "about").attr(getter)();
}

py::object boxItem(const char* name) {
    return from("Components.SystemInfo", "BoxInfo").attr("getItem")(name);
}

}  // namespace

std::string image(const char* getter) {
    return from("boxbranding", getter)().cast<std::string>();
}

std::string gui(const char* getter) {
    return ask(getter).cast<std::string>();
}

std::string item(const char* name) {
    return boxItem(name).cast<std::string>();
}

std::string deviceName() {
    return from("Tools.HardwareInfo", "HardwareInfo")().attr("get_device_name")().cast<std::string>();
}

std::string cpuSpeed() {
    // The getter's answer is a sequence, of which the second element is the text.
    return ask("getCPUSpeedString")[py::int_(1)].cast<std::string>();
}

std::string cpuCores() {
    return textOf(ask("getCpuCoresString"));
}

std::optional<BootSlot> bootSlot() {
    if (!truthy(boxItem("canMultiBoot")))
        return std::nullopt;
    const py::object codes = from("Tools.MultiBoot", "MultiBoot").attr("getCurrentSlotAndBootCodes")();
    // The answer must convert to a pair, and its slot to a string. A mode that truthy() turns down
    // becomes the empty string.
    const auto [slot, mode] = codes.cast<std::pair<py::object, py::object>>();
    return BootSlot{slot.cast<std::string>(), truthy(mode) ? textOf(mode) : ""};
}

std::string desktop(const char* dimension) {
    return textOf(from("enigma", "getDesktop")(0).attr("size")().attr(dimension)());
}

std::optional<int> frontProcessorVersion() {
    // None gives an empty optional; what doesn't convert to an int throws.
    return global("getFPVersion")().cast<std::optional<int>>();
}

}  // namespace host::about
