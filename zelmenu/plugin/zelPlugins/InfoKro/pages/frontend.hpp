#pragma once

#include <string_view>
#include <vector>

#include "common/host/channels.hpp"

namespace panel {

/// How the value of a row of tuning data is meant to be shown.
enum class RowKind { Text, Hexadecimal, Decimal, HexadecimalAndDecimal, Slider, OrbitalPosition };

struct FrontendRow {
    std::string_view label;  ///< untranslated
    py::object value;
    RowKind kind;
};

/// The tuner's letter, then its parameters; no rows for a kind of tuner that has no layout here.
std::vector<FrontendRow> frontendRows(const host::TuningData& raw);

}  // namespace panel
