#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "weather/service.hpp"

/// From each service's words for the sky to the weather plugin's one set of numbered pictures.
namespace weather::icons {

/// The file name for a service's sky code at the local `hour`. Throws for an unknown service.
std::string ofCode(Service service, std::string_view code, int hour);

/// The file name for a picture name such as "sunny.gif". Without an `hour` it is day.
std::string ofGif(std::string_view name, std::optional<int> hour);

/// The file name of a thermometer.
std::string ofTemperature(double degrees);

/// The number of a picture's night form, if it has one.
std::optional<std::string_view> atNight(std::string_view number);

}  // namespace weather::icons
