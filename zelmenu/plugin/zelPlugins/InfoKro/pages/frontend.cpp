/*
 * Lists the tuning parameters of a satellite, cable or terrestrial tuner as rows of label, value
 * and display kind. The raw data's tuner type selects one of three constant layouts, and
 * frontendRows runs each entry's reader on the readable form of the same data. Labels stay
 * untranslated, so whoever shows the rows has to translate them.
 */
#include "pages/frontend.hpp"

#include <array>
#include <span>

#include "common/translation.hpp"
#include "probes/frequency.hpp"

namespace panel {
namespace {

using host::TuningData;
using Reader = py::object (*)(const TuningData&, const char* key);

py::object required(const TuningData& data, const char* key) {
    return data.value(key);
}

// For parameters that a signal may lack: the row is still made, with None as its value.
py::object optional(const TuningData& data, const char* key) {
    return data.valueOrNone(key);
}

py::object asLetter(const TuningData& data, const char* key) {
    // Tuner number 0 gives "A" and 2 gives "C". The cast throws if the value isn't an integer that
    // fits in eight bits, and then no rows are returned at all.
    return host::toPython(std::string(1, static_cast<char>('A' + data.value(key).cast<std::int8_t>())));
}

py::object asFrequency(const TuningData& data, const char* key) {
    return host::toPython(frequencyText(readMegahertz(data.text(key))));
}

// Reads the same "frequency" key as the row above it in the terrestrial layout, so one value
// yields both a frequency and a channel.
py::object asUhfChannel(const TuningData& data, const char* key) {
    return host::toPython(uhfChannelText(readMegahertz(data.text(key))));
}

// An entry that gives just a label and a key is shown as text and read with `required`.
struct Parameter {
    std::string_view label;
    const char* key;
    RowKind kind = RowKind::Text;
    Reader read = required;
};

// Has to stay first in every layout: the Tuning page takes the first row for the tuner's letter
// and handles it apart from the others.
constexpr Parameter kTuner{"NIM", "tuner_number", RowKind::Text, asLetter};

constexpr auto kSatellite = std::to_array<Parameter>({
    kTuner,
    {N_("Type"), "system"},
    {N_("Modulation"), "modulation"},
    {N_("Frequency"), "frequency", RowKind::Decimal},
    {N_("Symbolrate"), "symbol_rate", RowKind::Decimal},
    {N_("Polarization"), "polarization"},
    {N_("Inversion"), "inversion"},
    {N_("FEC inner"), "fec_inner"},
    {N_("Pilot"), "pilot", RowKind::Text, optional},
    {N_("Rolloff"), "rolloff", RowKind::Text, optional},
});

constexpr auto kCable = std::to_array<Parameter>({
    kTuner,
    {N_("Type"), "tuner_type"},
    {N_("Frequency"), "frequency", RowKind::Decimal},
    {N_("Symbolrate"), "symbol_rate", RowKind::Decimal},
    {N_("Modulation"), "modulation"},
    {N_("Inversion"), "inversion"},
    {N_("FEC inner"), "fec_inner"},
});

constexpr auto kTerrestrial = std::to_array<Parameter>({
    kTuner,
    {N_("Type"), "tuner_type"},
    {N_("Frequency"), "frequency", RowKind::Decimal, asFrequency},
    {N_("Channel"), "frequency", RowKind::Decimal, asUhfChannel},
    {N_("Inversion"), "inversion"},
    {N_("Bandwidth"), "bandwidth", RowKind::Decimal},
    {N_("CodeRateLP"), "code_rate_lp"},
    {N_("CodeRateHP"), "code_rate_hp"},
    {N_("Constellation"), "constellation"},
    {N_("Transmission Mode"), "transmission_mode"},
    {N_("Guard Interval"), "guard_interval"},
    {N_("Hierarchy Inform."), "hierarchy_information"},
});

std::span<const Parameter> layoutOf(std::string_view tunerType) {
    if (tunerType == "DVB-S")
        return kSatellite;
    if (tunerType == "DVB-C")
        return kCable;
    if (tunerType == "DVB-T" || tunerType == "DVB-T2")
        return kTerrestrial;
    // An empty span makes frontendRows return no rows, which callers must expect for any other
    // tuner type.
    return {};
}

}  // namespace

std::vector<FrontendRow> frontendRows(const TuningData& raw) {
    if (raw.empty())
        return {};

    // The layout is chosen by the raw tuner type, while the values come from this converted copy.
    // The tuner number must still be a number here, since asLetter does arithmetic on it.
    const auto data = raw.readable();
    std::vector<FrontendRow> rows;
    for (const auto& [label, key, kind, read] : layoutOf(raw.text("tuner_type")))
        rows.push_back({label, read(data, key), kind});
    return rows;
}

}  // namespace panel
