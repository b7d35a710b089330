/*
 * Words one recording for display from its begin and end in seconds and its ready-made texts. The
 * caller hands in the current time, so row() takes time left and percentage from the same moment,
 * and nothing is kept between calls.
 */
#include "probes/recording.hpp"

#include <fmt/format.h>

#include <cmath>

#include "common/text.hpp"
#include "common/translation.hpp"

namespace panel {
namespace {

constexpr double kMinute = 60;

}  // namespace

std::string Recording::title() const {
    // A name of one character or none gives way to the last part of the path.
    return text::length(name) > 1 ? name : std::string(text::split(path, "/").back());
}

std::string Recording::duration() const {
    return text::fromReal((end - begin) / kMinute) + " " + _("mins");
}

std::string Recording::timeLeft(double now) const {
    const double seconds = end - now;
    const bool inMinutes = seconds >= kMinute;
    // The cast drops the fraction: 119 seconds left count as 1 minute, 59.9 as 59 seconds. Past
    // the end the count is negative.
    return fmt::format("{} {}", static_cast<std::int64_t>(inMinutes ? seconds / kMinute : seconds),
                       inMinutes ? _("mins") : _("secs"));
}

std::string Recording::timeElapsed(double now) const {
    return text::fromReal((now - begin) / kMinute);
}

double Recording::percentDone(double now) const {
    return wholePercent(std::trunc(now) - begin, end - begin);
}

InfoRow Recording::row(double now) const {
    return {.title = channel + " - " + title(),
            .above = duration() + "(+" + timeLeft(now) + ")",
            .left = beginText,
            .right = endText,
            .below = text::fromReal(percentDone(now)) + "%",
            .icon = Icon::Recording,
            .percent = percentDone(now)};
}

std::string Recording::choice() const {
    constexpr std::size_t kLongestName = 17;
    constexpr std::size_t kShortenedName = 15;
    // A name of 17 stays whole; one of 18 is cut to 15 and gets three dots.
    const auto shortName =
        text::length(name) > kLongestName ? std::string(text::head(name, kShortenedName)) + "..." : name;
    return fmt::format("{} ({} - {}) {} ", shortName, beginText, endText, channel);
}

}  // namespace panel
