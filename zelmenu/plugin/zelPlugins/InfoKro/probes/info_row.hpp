#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace panel {

/// The number in the name of an info row's icon.
enum class Icon {
    InternalStorage = 0,
    HardDisk = 1,
    UsbStorage = 2,
    OtherStorage = 3,
    Swap = OtherStorage,
    Ram = 4,
    Recording = 5,
    TotalMemory = 6,
    OtherMemory = 9,
};

/// A row of the Record, Storage or Memory page: a title over a gauge with a text on each side.
struct InfoRow {
    std::string title;
    std::optional<std::string> above;
    std::optional<std::string> left;
    std::optional<std::string> right;
    std::optional<std::string> below;
    std::optional<Icon> icon;
    std::optional<double> percent;
    std::optional<std::string> path;  ///< the row's key in place of its title
};

/// The whole part of a percentage; 0 of a total of nothing.
double wholePercent(double part, double total);

/// The row of something that is partly used up. `freeText` comes ready, as its wording differs by page.
InfoRow usageRow(std::string title, Icon icon, std::int64_t total, std::int64_t used, std::string freeText);

}  // namespace panel
