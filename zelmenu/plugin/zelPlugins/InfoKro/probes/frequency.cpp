#include "probes/frequency.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "common/text.hpp"
#include "probes/wording.hpp"

namespace panel {

std::optional<int> uhfChannel(double megahertz) {
    constexpr int kFirstChannel = 21;
    constexpr int kLastChannel = 69;
    constexpr int kBase = 306;
    constexpr int kWidth = 8;

    const double channel = (std::nearbyint(megahertz) - kBase) / kWidth;
    if (channel >= kFirstChannel && channel <= kLastChannel && channel == std::trunc(channel))
        return static_cast<int>(channel);
    return std::nullopt;
}

std::string uhfChannelText(double megahertz) {
    const auto channel = uhfChannel(megahertz);
    return channel ? std::to_string(*channel) : kNoUhfChannel;
}

double readMegahertz(std::string_view shown) {
    const auto megahertz = text::toReal(text::rewrite(shown, {{",", "."}, {" MHz", ""}, {" ", ""}}));
    if (!megahertz || !std::isfinite(*megahertz))
        throw std::invalid_argument("not a frequency: " + text::printable(shown));
    return *megahertz;
}

std::string frequencyText(double megahertz) {
    constexpr std::size_t kShortText = 5;

    const auto rounded = fmt::format("{:.2f}", megahertz);
    const auto whole = text::before(rounded, ".");
    auto kilohertz = std::string(whole).append(whole == "0" ? "" : "000");
    if (kilohertz.size() <= kShortText)
        kilohertz += "00";
    return fmt::format("{:.0f} MHz ({} Khz)", std::nearbyint(megahertz), kilohertz);
}

}  // namespace panel
