/*
 * Small text helpers without state, for labels, blanks, gauges and sizes.
 */
#include "probes/wording.hpp"

#include <array>
#include <stdexcept>

#include "common/text.hpp"

namespace panel {

std::string field(std::string_view label, std::string_view value) {
    return _(label).append("-> ").append(value);
}

std::string narrowBlanks(std::string_view text) {
    return text::rewrite(text, {{"    ", " "}, {"   ", " "}, {"  ", " "}});
}

std::string gauge(double percent, std::string_view number) {
    constexpr int kCells = 10;
    std::string drawn = "|";
    // The division is in floating point, so a cell that is only begun is drawn full: 45 gives 4.5
    // and fills cells 0 to 4. Above 100 all ten are full, at 0 none.
    for (int cell = 0; cell < kCells; ++cell)
        drawn += cell < percent / kCells ? "_" : "  ";  // two blanks are as wide as one underscore
    return drawn.append("| ").append(number).append("%");
}

double megabytes(std::string_view size) {
    struct Unit {
        std::string_view letter;
        double megabytes;
    };
    constexpr auto kUnits =
        std::to_array<Unit>({{"K", 1.0 / 1024}, {"M", 1}, {"G", 1024}, {"T", 1024 * 1024}});

    // The first letter found in this order decides: "1.5G" gives 1.5 * 1024 = 1536, "512K" gives
    // 0.5. Without a letter the number isn't even read.
    for (const auto& unit : kUnits) {
        if (!text::contains(size, unit.letter))
            continue;
        const auto number = text::toReal(text::replaceAll(size, unit.letter, ""));
        if (!number)
            throw std::invalid_argument("not a size: " + text::printable(size));
        return *number * unit.megabytes;
    }
    return 0;
}

}  // namespace panel
