/*
 * Defines the ids of the information pages and the list of sections that leads to them. Each
 * section carries its own id, because the list's order differs from the numbering.
 */
#pragma once

#include <array>
#include <string_view>

#include "common/translation.hpp"

namespace panel {

/// The id of an information page.
enum class Page {
    // The rest count up from here, so Emulation is 11. Adding an id in the middle would renumber
    // those after it.
    Record = 1,
    Tuning,
    Hardware,
    OperatingSystem,
    Net,
    Storage,
    Memory,
    Processes,
    Display,
    About,
    Emulation,
};

struct Section {
    // Title and description are only marked for translation, so they must be translated when
    // shown.
    std::string_view title;
    std::string_view description;
    // Use this rather than the position in the list: Storage is third there, but its id is 6.
    Page page;
};

/// In the order of the section list.
inline constexpr auto kSections = std::to_array<Section>({
    {N_("Record"), N_("Current recording information"), Page::Record},
    {N_("Tuning"), N_("Information about tunning and current channel"), Page::Tuning},
    {N_("Storage"), N_("Hard disk devices information"), Page::Storage},
    {N_("Memory"), N_("Free memory table"), Page::Memory},
    {N_("Emulation"), N_("Information for cams and emulation"), Page::Emulation},
    {N_("Net"), N_("Network conection information"), Page::Net},
    {N_("Hardware"), N_("Cpu, model information"), Page::Hardware},
    {N_("Display"), N_("AV settings, skin information"), Page::Display},
    {N_("Operating system"), N_("Current operating system information"), Page::OperatingSystem},
    {N_("Processes"), N_("List of current processes running"), Page::Processes},
    {N_("Quorvi"), N_("About this panel..."), Page::About},
});

}  // namespace panel
