#include "probes/info_row.hpp"

#include <fmt/format.h>

#include <cmath>

#include "common/text.hpp"
#include "common/translation.hpp"

namespace panel {

double wholePercent(double part, double total) {
    const double percent = total == 0 ? 0 : std::trunc(part * 100 / total);
    return percent == 0 ? 0 : percent;  // never "-0"
}

InfoRow usageRow(std::string title, Icon icon, std::int64_t total, std::int64_t used, std::string freeText) {
    const double percent = wholePercent(static_cast<double>(used), static_cast<double>(total));
    return {.title = std::move(title),
            .above = _("Size") + " " + text::byteSize(total),
            .left = _("Used") + " " + text::byteSize(used),
            .right = std::move(freeText),
            .below = fmt::format("{:.0f}%", percent),
            .icon = icon,
            .percent = percent};
}

}  // namespace panel
