/*
 * Supplies the local date and hour, their spelling with two digits and the age of files.
 */
#include "weather/clock.hpp"

#include <sys/stat.h>

#include <ctime>

#include "common/text.hpp"

namespace weather {

using namespace std::chrono;

Moment Moment::now() {
    const auto now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    ::tzset();  // the user may have chosen another time zone
    ::localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {.day = year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday, .hour = local.tm_hour};
}

std::string twoDigits(unsigned number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

std::string isoDate(sys_days day) {
    const year_month_day date(day);
    return text::fill("%s-%s-%s", {std::to_string(static_cast<int>(date.year())),
                                   twoDigits(static_cast<unsigned>(date.month())),
                                   twoDigits(static_cast<unsigned>(date.day()))});
}

std::optional<seconds> ageOf(const std::string& path) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0)
        return std::nullopt;
    const auto age = floor<seconds>(system_clock::now().time_since_epoch()) - seconds(facts.st_mtim.tv_sec);
    // Drops the second that cutting off both fractions can add: a file written at 10.9 and looked
    // at at 12.1 gives 12 - 10 - 1 = 1. An age of 0 stays 0, since -1 would pass for a file from
    // the future.
    return age > 0s && facts.st_mtim.tv_nsec > 0 ? age - 1s : age;
}

}  // namespace weather
