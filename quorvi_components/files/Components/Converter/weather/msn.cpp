/*
 * Fills the forecast records from the attributes of MSN's XML tree. Both readers first gather the
 * elements they need into a Report, then turn single attributes into texts and sky codes into
 * icons. The elements are only places in the tree, which must stay alive meanwhile.
 */
#include "weather/msn.hpp"

#include <stdexcept>

#include "common/text.hpp"

namespace weather::msn {
namespace {

// Indexes into Report::days, which start at 0.
enum Day { kTomorrow = 1, kThird = 2 };

/// The elements that are read. Of several places that match the search, only the first counts.
struct Report {
    std::vector<Element> places;
    std::optional<Element> current;
    std::vector<Element> days;
};

// Searches at any depth below the root. Days are collected in document order, which the indexes of
// Day rely on; of several current elements the last one stays.
Report gather(Element root) {
    Report report;
    for (const auto data : root.all("weatherdata")) {
        const auto places = data.all("weather");
        if (places.empty())
            continue;
        report.places.push_back(places.front());
        for (const auto current : places.front().all("current"))
            report.current = current;
        for (const auto day : places.front().all("forecast"))
            report.days.push_back(day);
    }
    return report;
}

/// Empty without the element; "None" where the element lacks the attribute.
std::string field(const std::optional<Element>& element, std::string_view attribute) {
    return std::string(element ? element->attribute(attribute).value_or("None") : "");
}

// Without the element, only the degree mark and the unit are left, such as "ºC".
std::string degrees(const std::optional<Element>& element, std::string_view attribute,
                    std::string_view unit) {
    return field(element, attribute).append(kDegree).append(unit);
}

// "Madrid, Spain" gives "Madrid". Every place must have a name, but the last one's is returned;
// without places the town is empty.
std::string townOf(const Report& report) {
    std::string_view town;
    for (const auto place : report.places) {
        const auto name = place.attribute("weatherlocationname");
        if (!name)
            throw std::invalid_argument("the place has no name");
        town = text::before(*name, ",");
    }
    return std::string(town);
}

// Dates are compared as text, and a day without a date never matches. Of several matches the last
// counts.
std::optional<Element> dayDated(const Report& report, std::string_view date) {
    std::optional<Element> found;
    for (const auto day : report.days) {
        if (day.attribute("date") == date)
            found = day;
    }
    return found;
}

}  // namespace

Forecast forecast(Element root, std::string_view unit, Moment now, Pictures pictures) {
    const auto report = gather(root);
    const auto today = dayDated(report, isoDate(now.day));
    // Throws std::out_of_range when the document has fewer than two days; a missing today, in
    // contrast, is no error.
    const auto tomorrow = report.days.at(kTomorrow);
    return {
        .place = townOf(report),
        .state = field(report.current, "skytext"),
        .temperature = degrees(report.current, "temperature", unit),
        .minimum = degrees(today, "low", unit),
        .maximum = degrees(today, "high", unit),
        .icon = pictures.ofSky(field(report.current, "skycode")),
        .tomorrowState = field(tomorrow, "skytextday"),
        .tomorrowMinimum = degrees(tomorrow, "low", unit),
        .tomorrowMaximum = degrees(tomorrow, "high", unit),
        .tomorrowIcon = pictures.ofSky(field(tomorrow, "skycodeday")),
        .current = degrees(report.current, "feelslike", unit),
    };
}

Outlook outlook(Element root, std::string_view unit, Pictures pictures) {
    const auto report = gather(root);
    // Needs at least three days, or at throws.
    const auto third = report.days.at(kThird);
    return {
        .wind = field(report.current, "winddisplay"),
        .humidity = field(report.current, "humidity") + " %",
        .thirdName = field(third, "day"),
        .thirdMaximum = degrees(third, "high", unit),
        .thirdMinimum = degrees(third, "low", unit),
        .thirdIcon = pictures.ofSky(field(third, "skycodeday")),
        .currentIcon = pictures.ofSky(field(report.days.at(kTomorrow), "skycodeday")),
    };
}

}  // namespace weather::msn
