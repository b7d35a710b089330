#pragma once

#include "weather/clock.hpp"
#include "weather/forecast.hpp"
#include "weather/tree.hpp"

/// AEMET's forecast for a municipality, always in degrees Celsius and in Spanish.
namespace weather::aemet {

/// The roots of its two documents.
struct Documents {
    Element daily;
    Element hourly;
};

/// Takes the daily document's days by their position. The place is left empty: it is a setting.
Forecast forecast(const Documents& documents, bool longForm, Moment now, Pictures pictures);

/// Takes the days by their date.
Outlook outlook(const Documents& documents, Moment now, Pictures pictures);

}  // namespace weather::aemet
