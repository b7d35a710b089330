#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace weather {

/// From Monday on.
inline constexpr std::array<std::string_view, 7> kSpanishWeekdays{"Lunes",   "Martes", "Miércoles", "Jueves",
                                                                  "Viernes", "Sábado", "Domingo"};

/// A moment of local time, as exact as a forecast needs it.
struct Moment {
    std::chrono::sys_days day;
    int hour;

    static Moment now();
};

/// A month, a day or an hour, as the services write it.
std::string twoDigits(unsigned number);
/// "2031-03-09", as the services write a date.
std::string isoDate(std::chrono::sys_days day);

/// The whole seconds since the file was written; negative when the clock has been set back since.
std::optional<std::chrono::seconds> ageOf(const std::string& path);

/// A file from the future counts as old: nothing says how long ago it was written.
constexpr bool reached(std::chrono::seconds age, std::chrono::seconds limit) {
    return age >= limit || age.count() < 0;
}

}  // namespace weather
