#pragma once

#include <array>
#include <string>
#include <string_view>

/// What the services' readers make of a document: texts, ready to be shown. A reader leaves empty what its
/// service doesn't give, and throws when the document lacks something that it should give.
namespace weather {

/// The ordinal mark U+00BA, not the degree sign: it is what skins and their fonts have always had.
inline constexpr std::string_view kDegree = "º";

/// Now, today and tomorrow.
struct Forecast {
    std::string place;
    std::string state;
    std::string temperature;
    std::string minimum;
    std::string maximum;
    std::string icon;
    std::string tomorrowState;
    std::string tomorrowMinimum;
    std::string tomorrowMaximum;
    std::string tomorrowIcon;
    std::string current;  ///< the feels-like temperature; in Foreca's short form, the sky in words
};

/// The extended forecast: wind, humidity, the third day, and the days' skies in words.
struct Outlook {
    std::string wind;
    std::string humidity;
    std::string thirdName;
    std::string thirdMaximum;
    std::string thirdMinimum;
    std::string thirdIcon;
    std::string currentIcon;
    std::string tomorrowSky;
    std::string thirdSky;
    std::string todaySky;
    std::string todayName;
};

/// The fields of a Forecast or an Outlook, in the order of the tuple that it is to the interpreter.
template <class Record>
auto fieldsOf(Record& record) {
    auto& [a, b, c, d, e, f, g, h, i, j, k] = record;
    return std::array{&a, &b, &c, &d, &e, &f, &g, &h, &i, &j, &k};
}

/// How a reader gets the file names of its icons.
struct Pictures {
    /// For a sky code, or for a piece of Foreca's page that holds one.
    std::string (*ofSky)(std::string_view sky);
    /// A thermometer. Throws unless `degrees` is a whole number.
    std::string (*ofTemperature)(std::string_view degrees);
};

/// Today's and tomorrow's forecast, each as one text.
struct Summary {
    std::string today;
    std::string tomorrow;
};

/// The long form labels the temperatures, and begins today's with its state.
Summary summarise(const Forecast& forecast, bool longForm);

}  // namespace weather
