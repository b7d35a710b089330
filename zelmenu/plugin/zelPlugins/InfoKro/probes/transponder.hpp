#pragma once

#include <string>
#include <utility>
#include <vector>

namespace panel {

/// Names and values of a transponder's data, as the GUI words them.
using TransponderFields = std::vector<std::pair<std::string, std::string>>;

/// "\nLabel-> value" for each field that is worth showing, the most telling first.
std::string transponderLines(const TransponderFields& fields);

}  // namespace panel
