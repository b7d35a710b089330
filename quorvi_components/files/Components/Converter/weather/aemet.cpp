/*
 * Turns AEMET's two XML trees into the texts and pictures of a Forecast or an Outlook. Small
 * filters narrow lists of elements by name, period and date, and the two public functions pick
 * single elements from what remains. Current readings come from the hourly document by date and
 * hour, the ranges of days from the daily one. An empty minimum or maximum throws, whereas an icon
 * without a sky text is looked up with an empty one.
 */
#include "weather/aemet.hpp"

#include <stdexcept>

#include "common/text.hpp"

namespace weather::aemet {
namespace {

using std::chrono::days;
using Elements = std::vector<Element>;

constexpr std::string_view kWholeDay = "00-24";

std::string_view required(Value value) {
    if (!value)
        throw std::invalid_argument("a value of the forecast is empty");
    return *value;
}

Element last(const Elements& elements) {
    if (elements.empty())
        throw std::invalid_argument("the forecast doesn't cover this time");
    return elements.back();
}

std::string celsius(Element element) {
    return text::fill("%s%sC", {required(element.text()), kDegree});
}

/// The elements called `name` below each of `parents`.
Elements below(const Elements& parents, std::string_view name) {
    Elements found;
    for (const auto parent : parents) {
        for (const auto element : parent.all(name))
            found.push_back(element);
    }
    return found;
}

Elements having(Elements elements, std::string_view attribute, std::string_view value) {
    // An element without the attribute differs from every value and is dropped too. The list is
    // taken by value, so the caller's stays whole.
    std::erase_if(elements, [&](Element element) { return element.attribute(attribute) != value; });
    return elements;
}

Elements during(const Elements& parents, std::string_view name, std::string_view period) {
    return having(below(parents, name), "periodo", period);
}

Elements daysDated(Element root, std::chrono::sys_days day) {
    return having(below(root.all("prediccion"), "dia"), "fecha", isoDate(day));
}

/// Of each prediction, the first entry for this hour in the first day that is dated today.
Elements firstOfTheHour(Element hourly, std::string_view name, Moment now) {
    // At most one entry per prediction gets in, so last() in forecast picks the last prediction
    // that covers this hour. Hour 7 is sought as period "07".
    Elements found;
    for (const auto prediction : hourly.all("prediccion")) {
        const auto today = having(prediction.all("dia"), "fecha", isoDate(now.day));
        if (today.empty())
            continue;
        if (const auto entries = during({today.front()}, name, twoDigits(now.hour)); !entries.empty())
            found.push_back(entries.front());
    }
    return found;
}

Elements firstTwoDays(Element daily) {
    Elements found;
    for (const auto prediction : daily.all("prediccion")) {
        const auto all = prediction.all("dia");
        // Position 0 counts as today and 1 as tomorrow, whatever their dates say. A prediction
        // with a single day adds just that one.
        for (std::size_t index = 0; index < 2 && index < all.size(); ++index)
            found.push_back(all[index]);
    }
    return found;
}

}  // namespace

Forecast forecast(const Documents& documents, bool longForm, Moment now, Pictures pictures) {
    const auto hourly = [&](std::string_view name) { return firstOfTheHour(documents.hourly, name, now); };
    const auto skyNow = hourly("estado_cielo");

    const auto twoDays = firstTwoDays(documents.daily);
    const auto ranges = below(twoDays, "temperatura");
    // Throws std::out_of_range when there is no range at this position, and likewise for tomorrow
    // below, so no half-filled forecast is returned.
    const auto today = ranges.at(0);
    const auto tomorrow = ranges.at(1);
    const auto skyTomorrow = during(twoDays, "estado_cielo", kWholeDay).at(1);

    Forecast result{
        .temperature = celsius(last(hourly("temperatura"))),
        .minimum = celsius(today.child("minima")),
        .maximum = celsius(today.child("maxima")),
        .icon = pictures.ofSky(skyNow.empty() ? "" : skyNow.back().text().value_or("")),
        .tomorrowMinimum = celsius(tomorrow.child("minima")),
        .tomorrowMaximum = celsius(tomorrow.child("maxima")),
        .tomorrowIcon = pictures.ofSky(skyTomorrow.text().value_or("")),
        .current = celsius(last(hourly("sens_termica"))),
    };
    // Humidity, wind speed and the description are required here only, so the short form succeeds
    // without them.
    if (longForm) {
        const auto humidity = required(last(hourly("humedad_relativa")).text());
        const auto speed = required(last(hourly("viento")).child("velocidad").text());
        result.state = text::fill("Humedad: %s%\nViento: %s km/h", {humidity, speed});
        result.tomorrowState = text::fill("Mañana\n%s", {required(skyTomorrow.attribute("descripcion"))});
    }
    return result;
}

Outlook outlook(const Documents& documents, Moment now, Pictures pictures) {
    // A reading with an empty text shows as a space, but hourly still throws through last when the
    // whole element for this hour is missing.
    const auto orBlank = [](Element element) { return element.text().value_or(" "); };

    const auto today = daysDated(documents.hourly, now.day);
    const auto hourly = [&](std::string_view name) { return last(during(today, name, twoDigits(now.hour))); };
    const auto wind = hourly("viento");
    const auto temperature = hourly("temperatura").text();

    // Adding days to a sys_days crosses the ends of months and years: on 31 January, tomorrow is 1
    // February.
    const auto tomorrow = daysDated(documents.daily, now.day + days(1));
    const auto third = daysDated(documents.daily, now.day + days(2));
    const auto sky = [](const Elements& day) { return last(during(day, "estado_cielo", kWholeDay)); };
    const auto range = last(below(third, "temperatura"));

    // iso_encoding runs from 1 for Monday to 7 for Sunday, while the table of names starts at 0.
    // If today is a Friday, the third day is a Sunday, 7 - 1 gives 6 and the name is "Domingo".
    return {
        .wind = text::fill("%s %skm/h", {orBlank(wind.child("direccion")), orBlank(wind.child("velocidad"))}),
        .humidity = text::fill("%s %", {orBlank(hourly("humedad_relativa"))}),
        .thirdName =
            std::string(kSpanishWeekdays[std::chrono::weekday(now.day + days(2)).iso_encoding() - 1]),
        .thirdMaximum = celsius(range.child("maxima")),
        .thirdMinimum = celsius(range.child("minima")),
        .thirdIcon = pictures.ofSky(sky(third).text().value_or("")),
        .currentIcon = temperature ? pictures.ofTemperature(*temperature) : pictures.ofSky(""),
        .tomorrowSky = std::string(sky(tomorrow).attribute("descripcion").value_or("")),
    };
}

}  // namespace weather::aemet
