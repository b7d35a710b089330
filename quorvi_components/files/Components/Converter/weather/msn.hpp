#pragma once

#include "weather/clock.hpp"
#include "weather/forecast.hpp"
#include "weather/tree.hpp"

/// MSN weather's document. Its temperatures are in the unit that was asked for: `unit` is that one's letter.
namespace weather::msn {

/// Finds today by its date, and takes the document's second day for tomorrow.
Forecast forecast(Element root, std::string_view unit, Moment now, Pictures pictures);

Outlook outlook(Element root, std::string_view unit, Pictures pictures);

}  // namespace weather::msn
