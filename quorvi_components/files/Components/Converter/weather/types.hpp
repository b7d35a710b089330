#pragma once

#include <array>
#include <string>
#include <string_view>

/// What a skin can ask the converter for. The names are the ones that skins and other plugins know.
namespace weather {

enum class Type {
    WFEXIST = 0,       ///< whether there is a forecast
    TIEMPOHOY = 1,     ///< today's text
    ICONOHOY = 2,      ///< today's icon
    TIEMPOMAN = 3,     ///< tomorrow's text
    ICONOMAN = 4,      ///< tomorrow's icon
    WFLUGAR = 5,       ///< the place
    WFTEMP = 6,        ///< the temperature; the only type that starts downloads
    WFNOEXIST = 7,     ///< whether there is no forecast
    AHORA = 8,         ///< the current value
    LUGARGRADOS = 10,  ///< the place and today's temperatures
    TIEMPOHOYQN = 11,  ///< today's temperatures on two lines
    TIEMPOMANQN = 12,  ///< tomorrow's temperatures on two lines
    VIENTO = 13,       ///< the wind
    HUMEDAD = 14,      ///< the humidity
    TMAXHOY = 15,      ///< today's maximum
    TMINHOY = 16,      ///< today's minimum
    TMAXMAN = 17,      ///< tomorrow's maximum
    TMINMAN = 18,      ///< tomorrow's minimum
    TMAXD3 = 19,       ///< the third day's maximum
    TMIND3 = 20,       ///< the third day's minimum
    DIA3 = 21,         ///< the third day's name
    ICO3 = 22,         ///< the third day's icon
    ICONOW = 24,       ///< the current icon
    ESTADOMAN = 25,    ///< tomorrow's sky in words
    ESTADODIA3 = 26,   ///< the third day's sky in words
    ESTADOHOY = 27,    ///< today's sky in words
    DIA1 = 28,         ///< today's name
    DIA2 = 29,         ///< reserved
    SENSE = 30,        ///< reserved
};

/// How a type's text is made of the converter's attribute.
enum class Form {
    Nothing,
    Plain,
    WithoutBlanks,
    Stacked,
    SecondLineStacked,
    AfterPlace,
    Icon,
    CurrentIcon,
    TomorrowMaximum,
    TomorrowMinimum,
};

struct Output {
    Type type;
    const char* constant;  ///< the type's name in the converter's class
    Form form = Form::Nothing;
    const char* attribute = nullptr;
};

inline constexpr auto kOutputs = std::to_array<Output>({
    {Type::WFEXIST, "WFEXIST"},
    {Type::TIEMPOHOY, "TIEMPOHOY", Form::Plain, "textohoy"},
    {Type::ICONOHOY, "ICONOHOY", Form::Icon, "iconohoy"},
    {Type::TIEMPOMAN, "TIEMPOMAN", Form::Plain, "textomanana"},
    {Type::ICONOMAN, "ICONOMAN", Form::Icon, "iconomanana"},
    {Type::WFLUGAR, "WFLUGAR", Form::Plain, "lugar"},
    {Type::WFTEMP, "WFTEMP", Form::WithoutBlanks, "temperatura"},
    {Type::WFNOEXIST, "WFNOEXIST"},
    {Type::AHORA, "AHORA", Form::Plain, "ahora"},
    {Type::LUGARGRADOS, "LUGARGRADOS", Form::AfterPlace, "textohoy"},
    {Type::TIEMPOHOYQN, "TIEMPOHOYQN", Form::Stacked, "textohoy"},
    {Type::TIEMPOMANQN, "TIEMPOMANQN", Form::SecondLineStacked, "textomanana"},
    {Type::VIENTO, "VIENTO", Form::Plain, "vent"},
    {Type::HUMEDAD, "HUMEDAD", Form::Plain, "humitat"},
    {Type::TMAXHOY, "TMAXHOY", Form::Plain, "tmax"},
    {Type::TMINHOY, "TMINHOY", Form::Plain, "tmin"},
    {Type::TMAXMAN, "TMAXMAN", Form::TomorrowMaximum},
    {Type::TMINMAN, "TMINMAN", Form::TomorrowMinimum},
    {Type::TMAXD3, "TMAXD3", Form::Plain, "tmax3"},
    {Type::TMIND3, "TMIND3", Form::Plain, "tmin3"},
    {Type::DIA3, "DIA3", Form::Plain, "dia3"},
    {Type::ICO3, "ICO3", Form::Icon, "icon3"},
    {Type::ICONOW, "ICONOW", Form::CurrentIcon, "icononow"},
    {Type::ESTADOMAN, "ESTADOMAN", Form::Plain, "estadoman"},
    {Type::ESTADODIA3, "ESTADODIA3", Form::Plain, "estadodia3"},
    {Type::ESTADOHOY, "ESTADOHOY", Form::Plain, "estadohoy"},
    {Type::DIA1, "DIA1", Form::Plain, "dia1"},
    {Type::DIA2, "DIA2"},
    {Type::SENSE, "SENSE"},
});

/// A number that is no type shows nothing.
const Output& outputOf(Type type);

/// What a skin's type string stands for.
struct Choice {
    enum Flags { kNone = 0, kLongForm = 1, kOutlook = 2 };

    std::string_view typeString;
    Type type;
    int flags = kNone;
};

/// A string that is not known stands for "Existe".
const Choice& choiceOf(std::string_view typeString);

/// "24ºC / 12ºC" on two lines.
std::string stacked(std::string_view range);
/// "24ºC / 12ºC" as "24º/12º".
std::string compact(std::string_view range);
/// A place's name, cut to fit beside its temperatures.
std::string shortened(std::string_view place);

}  // namespace weather
