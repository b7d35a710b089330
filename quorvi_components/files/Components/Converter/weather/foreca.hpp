#pragma once

#include "weather/forecast.hpp"

/// Foreca's forecast is a web page. The cache holds an extract of it, which is read by markers.
namespace weather::foreca {

/// Follows all that is read of the page.
inline constexpr std::string_view kFooter = R"(<div class="datecopy">)";

/// The part of the page that is read, on one line, with `degrees` ("ºC") for each degree sign.
std::string extractOf(std::string_view page, std::string_view degrees);

/// The code of the first weather symbol in `block`, such as "d300"; without one, that of an uncertain sky.
std::string_view symbolIn(std::string_view block);

Forecast forecast(std::string_view extract, bool longForm, Pictures pictures);

/// Only the long form has the wind and the humidity.
Outlook outlook(std::string_view extract, bool longForm, Pictures pictures);

}  // namespace weather::foreca
