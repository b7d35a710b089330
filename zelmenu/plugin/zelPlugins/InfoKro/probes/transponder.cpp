/*
 * Turns a transponder's fields into display lines in a fixed order, whatever order they arrive in.
 * Each known field gets a translated title and a sort key of rank and title; unknown ones are left
 * out. The sorted lines are then joined, and the frequency of a terrestrial transponder gains its
 * multiplex on the way.
 */
#include "probes/transponder.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "common/text.hpp"
#include "common/translation.hpp"
#include "probes/frequency.hpp"

namespace panel {
namespace {

struct Label {
    std::string_view field;
    char rank;  ///< within one rank, lines follow the alphabet
    std::string_view title;
};

// Ranks are single characters because they are compared as text: a "10" would sort before "2".
// Fields that share '9' are ordered by their titles.
constexpr auto kLabels = std::to_array<Label>({
    {"tuner_type", '1', N_("Transponder Type")},
    {"system", '2', N_("System")},
    {"orbital_position", '3', N_("Orbital Position")},
    {"frequency", '4', N_("Frequency")},
    {"bandwidth", '5', N_("Bandwidth")},
    {"symbol_rate", '6', N_("Symbolrate")},
    {"polarization", '7', N_("Polarization")},
    {"modulation", '8', N_("Modulation")},
    {"inversion", '9', N_("Inversion")},
    {"pilot", '9', N_("Pilot")},
    {"rolloff", '9', N_("Rolloff")},
    {"pls_mode", '9', N_("PLS Mode")},
    {"fec_inner", '9', N_("FEC")},
    {"code_rate_lp", '9', N_("Coderate LP")},
    {"code_rate_hp", '9', N_("Coderate HP")},
    {"constellation", '9', N_("Constellation")},
    {"transmission_mode", '9', N_("Transmission Mode")},
    {"guard_interval", '9', N_("Guard Interval")},
    {"hierarchy_information", '9', N_("Hierarchy Information")},
});

// Searches all the fields, since the system may be listed after the frequency that needs it.
bool isTerrestrial(const TransponderFields& fields) {
    return std::ranges::any_of(fields, [](const auto& field) {
        return field.first == "system" && (field.second == "DVB-T" || field.second == "DVB-T2");
    });
}

std::string withMultiplex(const std::string& frequency) {
    const auto megahertz = text::toReal(frequency);
    // A frequency that doesn't read as a number is shown as it came.
    return megahertz ? frequency + " (Mux " + uhfChannelText(*megahertz) + ")" : frequency;
}

}  // namespace

std::string transponderLines(const TransponderFields& fields) {
    // A multimap keeps both lines when two fields have the same rank and title.
    std::multimap<std::string, std::string> ranked;
    for (const auto& [name, value] : fields) {
        const auto* const label = std::ranges::find(kLabels, name, &Label::field);
        if (label == kLabels.end())
            continue;
        const auto title = _(label->title);
        const bool hasMultiplex = name == "frequency" && isTerrestrial(fields);
        // The key "8Modulation" comes before "9FEC", and that before "9Inversion". The title in it
        // is the translated one, so the order within a rank changes with the language.
        ranked.emplace(label->rank + title, title + "-> " + (hasMultiplex ? withMultiplex(value) : value));
    }

    std::string lines;
    // The line break goes in front, so a text that isn't empty starts with one.
    for (const auto& [order, line] : ranked)
        lines.append("\n").append(line);
    return lines;
}

}  // namespace panel
