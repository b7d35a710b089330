#pragma once

#include <string>
#include <string_view>

#include "common/translation.hpp"

/// The turns of phrase that the pages share.
namespace panel {

/// Between two fields on one line.
inline constexpr const char* kGap = " :: ";

/// "Label-> value", with the label translated.
std::string field(std::string_view label, std::string_view value);

/// `text` with its runs of blanks narrowed, nearly always to one.
std::string narrowBlanks(std::string_view text);

/// A gauge of ten cells, followed by `number`: "|_____          | 45%".
std::string gauge(double percent, std::string_view number);

/// The megabytes of a size with a unit letter, such as "1.5G"; 0 without one.
/// Throws std::invalid_argument when the rest is no number.
double megabytes(std::string_view size);

}  // namespace panel
