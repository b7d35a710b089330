/*
 * Maps skins' type strings to types and types to their outputs, by searching constant tables, and
 * reshapes texts for display. Both searches fall back to the first row of their table, so those
 * rows must stay first.
 */
#include "weather/types.hpp"

#include <algorithm>

#include "common/text.hpp"

namespace weather {
namespace {

using enum Type;
using enum Choice::Flags;

// Several strings may share a type and differ in flags alone, as "Ahora" and "Sensat" do.
constexpr auto kChoices = std::to_array<Choice>({
    {"Existe", WFEXIST},
    {"noExiste", WFNOEXIST},
    {"Lugar", WFLUGAR},
    {"LugarGrados", LUGARGRADOS},
    {"Temperatura", WFTEMP},
    {"Ahora", AHORA},
    {"Sensat", AHORA, kLongForm},
    {"Viento", VIENTO, kLongForm | kOutlook},
    {"Humedad", HUMEDAD, kLongForm | kOutlook},
    {"Iconet", ICONOW, kOutlook},

    {"Dia1", DIA1, kOutlook},
    {"TextoHoy", TIEMPOHOY},
    {"TextoHoyExt", TIEMPOHOY, kLongForm},
    {"TextoHoyQN", TIEMPOHOYQN},
    {"EstadoHoy", ESTADOHOY, kOutlook},
    {"TmaxHoy", TMAXHOY},
    {"TminHoy", TMINHOY},
    {"IconoHoy", ICONOHOY},

    {"TextoMan", TIEMPOMAN},
    {"TextoManExt", TIEMPOMAN, kLongForm},
    {"TextoManQN", TIEMPOMANQN},
    {"EstadoMan", ESTADOMAN, kOutlook},
    {"TmaxMan", TMAXMAN, kOutlook},
    {"TminMan", TMINMAN, kOutlook},
    {"IconoMan", ICONOMAN},

    {"Dia3", DIA3, kOutlook},
    {"EstadoDia3", ESTADODIA3, kOutlook},
    {"Temax3", TMAXD3, kOutlook},
    {"Temin3", TMIND3, kOutlook},
    {"IconDia3", ICO3, kOutlook},
});

constexpr std::size_t kLongestPlace = 17;

}  // namespace

const Output& outputOf(Type type) {
    // The fallback is the row of WFEXIST, whose form is Nothing.
    const auto* const found = std::ranges::find(kOutputs, type, &Output::type);
    return found != kOutputs.end() ? *found : kOutputs.front();
}

const Choice& choiceOf(std::string_view typeString) {
    const auto* const found = std::ranges::find(kChoices, typeString, &Choice::typeString);
    return found != kChoices.end() ? *found : kChoices.front();
}

std::string stacked(std::string_view range) {
    return text::replaceAll(range, " / ", "\n");
}

std::string compact(std::string_view range) {
    std::string result(range);
    // Erasing single bytes leaves "º" whole, since in UTF-8 no byte of a multibyte character
    // equals an ASCII one.
    std::erase_if(result, [](char byte) { return byte == 'C' || byte == 'F' || byte == ' '; });
    return result;
}

std::string shortened(std::string_view place) {
    if (text::length(place) <= kLongestPlace)
        return std::string(place);
    // A name of length 17 stays as it is; one of 18 keeps its first 16, followed by three dots.
    return std::string(text::head(place, kLongestPlace - 1)).append("...");
}

}  // namespace weather
