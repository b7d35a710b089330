#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "probes/info_row.hpp"

namespace panel {

/// "RAM Free: 248 Mb (25%) 993.75 Mb"; empty when the kernel reports no total, " err mem" on any failure.
std::string memorySummary();

/// A row for each readable line of the table that `free` prints, and a total where it has none.
std::vector<InfoRow> memoryRows(std::string_view table);

}  // namespace panel
