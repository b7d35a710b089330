/*
 * Joins a forecast's temperatures and states into one text for today and one for tomorrow, the
 * maximum before the minimum.
 */
#include "weather/forecast.hpp"

#include "common/text.hpp"
#include "common/translation.hpp"

namespace weather {

Summary summarise(const Forecast& forecast, bool longForm) {
    const auto high = longForm ? _("Max:") : "";
    const auto low = longForm ? _("Min:") : "";
    const auto range = [&](std::string_view maximum, std::string_view minimum) {
        // The short form gives "24ºC / 12ºC"; stacked looks for exactly this " / " to break the
        // line.
        return text::fill("%s%s / %s%s", {high, maximum, low, minimum});
    };
    const auto today = range(forecast.maximum, forecast.minimum);
    return {
        .today = longForm ? forecast.state + "\n" + today : today,
        .tomorrow = forecast.tomorrowState + "\n" + range(forecast.tomorrowMaximum, forecast.tomorrowMinimum),
    };
}

}  // namespace weather
