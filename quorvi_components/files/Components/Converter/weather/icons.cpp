/*
 * Turns a sky code, a picture name or a temperature into the file name of a picture. Codes and
 * names are looked up in constant tables that give a picture number, which may then be exchanged
 * for its night form before fileName adds the ending. A code or name without a row gets a fallback
 * number instead of an error; only an unknown service throws. Temperatures need no such table,
 * just a count of the limits they exceed.
 */
#include "weather/icons.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "common/text.hpp"

namespace weather::icons {
namespace {

/// The texts lie in the row itself, so the tables need no relocation when the module is loaded.
template <std::size_t KeySize>
struct Entry {
    // The sizes count the closing null: five bytes hold "3200" and twenty hold
    // "chance_of_storm.gif", the longest keys. A longer text in a row doesn't compile.
    char key[KeySize];
    char number[3];
};

using Row = Entry<5>;
using GifRow = Entry<20>;

/// By symbol code, less its first letter.
constexpr auto kForeca = std::to_array<Row>({
    {"000", "1"},  {"100", "2"},  {"111", "5"},  {"200", "3"},  {"210", "14"}, {"211", "21"},
    {"212", "21"}, {"220", "13"}, {"221", "20"}, {"222", "20"}, {"240", "17"}, {"300", "6"},
    {"310", "13"}, {"311", "23"}, {"312", "23"}, {"320", "13"}, {"321", "20"}, {"322", "20"},
    {"340", "16"}, {"400", "7"},  {"410", "8"},  {"411", "24"}, {"412", "24"}, {"420", "18"},
    {"421", "26"}, {"422", "19"}, {"430", "12"}, {"431", "29"}, {"432", "22"}, {"440", "15"},
});

/// By sky code, where "n" marks the night, or by wind direction.
constexpr auto kAemet = std::to_array<Row>({
    {"11", "1"},   {"11n", "33"}, {"12", "2"},   {"12n", "34"}, {"13", "3"},   {"13n", "35"}, {"14", "6"},
    {"14n", "38"}, {"15", "7"},   {"15n", "7"},  {"16", "8"},   {"17", "4"},   {"17n", "36"}, {"23", "13"},
    {"23n", "40"}, {"24", "13"},  {"24n", "40"}, {"25", "12"},  {"26", "12"},  {"26n", "12"}, {"33", "46"},
    {"33n", "47"}, {"34", "46"},  {"34n", "47"}, {"35", "19"},  {"36", "19"},  {"43", "14"},  {"43n", "39"},
    {"44", "14"},  {"44n", "39"}, {"45", "27"},  {"46", "27"},  {"51", "48"},  {"51n", "51"}, {"52", "48"},
    {"52n", "51"}, {"53", "41"},  {"54", "41"},  {"54n", "41"}, {"61", "49"},  {"61n", "50"}, {"62", "49"},
    {"62n", "50"}, {"63", "42"},  {"64", "42"},  {"71", "28"},  {"71n", "45"}, {"72", "28"},  {"72n", "45"},
    {"73", "20"},  {"74", "20"},  {"81", "11"},  {"82", "52"},  {"82n", "52"}, {"83", "53"},  {"C", "C"},
    {"N", "N"},    {"S", "S"},    {"E", "E"},    {"O", "O"},    {"SE", "SE"},  {"SO", "SO"},  {"NE", "NE"},
    {"NO", "NO"},
});

// By sky code. The hour has no say here: ofCode gives the number as it stands.
constexpr auto kMsn = std::to_array<Row>({
    {"0", "16"},  {"1", "17"},  {"2", "42"},  {"3", "42"},  {"4", "16"},  {"5", "44"},  {"6", "12"},
    {"7", "23"},  {"8", "31"},  {"9", "27"},  {"10", "61"}, {"11", "18"}, {"12", "62"}, {"13", "20"},
    {"14", "19"}, {"15", "31"}, {"16", "22"}, {"17", "15"}, {"18", "12"}, {"19", "53"}, {"20", "11"},
    {"21", "52"}, {"22", "53"}, {"23", "32"}, {"24", "32"}, {"25", "63"}, {"26", "8"},  {"27", "38"},
    {"28", "6"},  {"29", "36"}, {"30", "4"},  {"31", "33"}, {"32", "1"},  {"33", "34"}, {"34", "2"},
    {"35", "16"}, {"36", "30"}, {"37", "49"}, {"38", "49"}, {"39", "13"}, {"40", "66"}, {"41", "46"},
    {"42", "64"}, {"43", "65"}, {"44", "19"}, {"45", "40"}, {"46", "47"}, {"47", "50"}, {"3200", "5"},
});

/// By the number of the day's picture.
constexpr auto kNight = std::to_array<Row>({
    {"1", "33"},
    {"2", "34"},
    {"3", "35"},
    {"4", "36"},
    {"5", "37"},
    {"6", "38"},
    {"13", "40"},
    {"14", "39"},
    {"16", "42"},
    {"17", "41"},
    {"20", "44"},
    {"21", "43"},
    {"23", "44"},
});

// By the whole picture name, its ending included.
constexpr auto kGifs = std::to_array<GifRow>({
    {"chance_of_rain.gif", "14"},
    {"chance_of_snow.gif", "21"},
    {"chance_of_storm.gif", "17"},
    {"cloudy.gif", "7"},
    {"dusty.gif", "11"},
    {"flurries.gif", "13"},
    {"fog.gif", "5"},
    {"foggy.gif", "5"},
    {"hazy.gif", "5"},
    {"icy.gif", "31"},
    {"mist.gif", "18"},
    {"mostly_cloudy.gif", "6"},
    {"mostly_sunny.gif", "4"},
    {"partly_cloudy.gif", "3"},
    {"rain.gif", "12"},
    {"rain_snow.gif", "26"},
    {"showers.gif", "14"},
    {"sleet.gif", "29"},
    {"smoke.gif", "8"},
    {"snow.gif", "22"},
    {"storm.gif", "15"},
    {"sunny.gif", "1"},
    {"thunderstorm.gif", "99"},
});

// For Foreca this number goes through the night table like any other, so an unknown code gives 5
// by day and 37 at night.
constexpr std::string_view kUnknownCode = "5";
constexpr std::string_view kUnknownGif = "14";

/// The highest temperature of each thermometer but the last.
constexpr std::array kThermometerLimits{3, 10, 19, 28, 36};

/// The hours from `dusk` on and before `dawn`.
struct Night {
    // The night runs over midnight, so dusk must be the later number. With dusk at or before dawn,
    // every hour would count as night.
    int dusk;
    int dawn;

    // With dusk 21 and dawn 8, the hours 21 and 7 are night, while 20 and 8 are day. A number
    // without a night form, such as 7, is kept at night too.
    std::string_view shade(std::string_view number, int hour) const {
        return hour >= dusk || hour < dawn ? atNight(number).value_or(number) : number;
    }
};

constexpr Night kForecaNight{.dusk = 21, .dawn = 8};
constexpr Night kGifNight{.dusk = 22, .dawn = 7};

// Compares row by row and gives the first match. The result points into the table, so a table must
// live as long as the program, as the constants above do.
template <class Table>
std::optional<std::string_view> lookUp(const Table& table, std::string_view key) {
    // By reference, since a view into a copied row would dangle after the return.
    for (const auto& row : table) {
        if (row.key == key)
            return row.number;
    }
    return std::nullopt;
}

std::string fileName(std::string_view number) {
    return std::string(number).append("_int-fs8.png");
}

}  // namespace

// For Aemet the night is part of the code ("11" gives 1, "11n" gives 33), so the hour matters for
// Foreca alone.
std::string ofCode(Service service, std::string_view code, int hour) {
    switch (service) {
        case Service::Aemet: return fileName(lookUp(kAemet, code).value_or(kUnknownCode));
        case Service::Msn: return fileName(lookUp(kMsn, code).value_or(kUnknownCode));
        case Service::Foreca:
            // The first letter is dropped and the hour decides between day and night: "d300"
            // becomes "300", which gives 6, or 38 at 22 hours.
            code.remove_prefix(text::head(code, 1).size());
            return fileName(kForecaNight.shade(lookUp(kForeca, code).value_or(kUnknownCode), hour));
        case Service::Unknown: break;
    }
    // Reached for Unknown and for any number that is no enumerator.
    throw std::invalid_argument("the weather service is unknown");
}

// "sunny.gif" gives 1 at noon or without an hour, and 33 at 23 hours.
std::string ofGif(std::string_view name, std::optional<int> hour) {
    const auto number = lookUp(kGifs, name);
    // Returns before the hour is looked at, so the fallback is the same by day and night.
    if (!number)
        return fileName(kUnknownGif);
    return fileName(hour ? kGifNight.shade(*number, *hour) : *number);
}

std::string ofTemperature(double degrees) {
    // The count of limits below the temperature is the picture's number, from 0 to 5. A limit
    // itself still belongs to the lower step: 10 exceeds only 3 and gives t1, 10.5 gives t2.
    const auto step = std::ranges::count_if(kThermometerLimits, [&](int limit) { return degrees > limit; });
    return text::fill("t%s-fs8.png", {std::to_string(step)});
}

// No night number is itself a key of the table, so asking again for a night form finds none.
std::optional<std::string_view> atNight(std::string_view number) {
    return lookUp(kNight, number);
}

}  // namespace weather::icons
