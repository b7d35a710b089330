/*
 * Cuts Foreca's web page down to an extract and reads the forecast from it by searching for pieces
 * of markup. extractOf has to come first, because it evens out the breaks and blanks on which the
 * searches depend. The present conditions are read as numbered lines of one block, the coming days
 * as a block each. Absent days give empty texts, but missing conditions make forecast throw, and a
 * page without days makes outlook throw.
 */
#include "weather/foreca.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "common/text.hpp"
#include "common/translation.hpp"
#include "weather/markup.hpp"

namespace weather::foreca {
namespace {

constexpr std::string_view kBreak = "<br />";

/// Web pages pad with no-break spaces too.
std::string trimmed(std::string_view piece) {
    constexpr std::string_view kNoBreakSpace = "\u00A0";
    // Blanks and no-break spaces may alternate, so each round trims the plain ones again before it
    // looks for another no-break space. That one takes two bytes in UTF-8, hence the removal by
    // size.
    while ((piece = text::trimLeft(piece)).starts_with(kNoBreakSpace))
        piece.remove_prefix(kNoBreakSpace.size());
    while ((piece = text::trimRight(piece)).ends_with(kNoBreakSpace))
        piece.remove_suffix(kNoBreakSpace.size());
    return std::string(piece);
}

std::string withoutPlus(std::string_view temperature) {
    return text::replaceAll(temperature, "+", "");
}

std::string temperatureIn(std::string_view extract) {
    // The last marker is contained in the other two, so it is the fallback for a temperature that
    // is neither warm nor cold. trimmed copies the text before the temporary from withoutPlus is
    // gone.
    for (const auto* marker : {"warm txt-xxlarge", "cold txt-xxlarge", "txt-xxlarge"}) {
        if (auto found = trimmed(withoutPlus(markup::textAfter(extract, marker))); !found.empty())
            return found;
    }
    return {};
}

/// A page without a symbol for the present gets a thermometer, if its temperature is a bare number.
std::string currentIcon(std::string_view extract, std::string_view block, Pictures pictures) {
    const std::string degrees(text::before(temperatureIn(extract), " "));
    const bool thermometer = !text::contains(extract, "cc_symb\">") && text::toInteger(degrees);
    return thermometer ? pictures.ofTemperature(degrees) : pictures.ofSky(block);
}

/// Direction and speed, from the wind's picture at `marker`; empty without either.
std::string windIn(std::string_view extract, std::string_view marker) {
    const auto piece = text::between(extract, marker, kBreak);
    const auto speed = text::between(piece, "/>", "");
    // The pairs apply in order, and the last two mend what the first four made: where the
    // translations are Norte and Oeste, "NW" becomes "NorteOeste" and then "NorOeste".
    const auto direction = text::rewrite(text::between(piece, "alt=\"", "\""), {{"N", _("North")},
                                                                                {"S", _("South")},
                                                                                {"E", _("East")},
                                                                                {"W", _("West")},
                                                                                {"NorteOeste", "NorOeste"},
                                                                                {"NorteEste", "NorEste"}});
    return direction.empty() && speed.empty() ? "" : text::fill("%s %s", {direction, speed});
}

/// The block of current conditions: the sky in words, the feels-like temperature, then further readings.
class Conditions {
public:
    // block_ is a view into the extract, which must outlive this object. lines_ holds copies,
    // because plain ends with the constructor. Three breaks give four lines, the last being what
    // follows the final break.
    explicit Conditions(std::string_view extract)
        : block_(text::between(extract, R"(<div class="right txt-tight">)", "</div>")) {
        const auto plain = text::rewrite(block_, {{kBreak, "\n"}, {"\n ", "\n"}});
        for (const auto line : text::split(plain, "\n"))
            lines_.emplace_back(line);
    }

    /// Only a full block has the humidity, and its lines in known places.
    bool isFull() const { return lines_.size() >= kFullSize; }

    std::string sky() const {
        if (lines_.size() < 2)
            throw std::invalid_argument("the page has no conditions");
        return lines_.front();
    }

    std::string feelsLike() const {
        // The value runs from the block's first colon to the next break, so "Feels: +12 C" gives
        // "12 C".
        const auto value = trimmed(text::between(text::replaceAll(block_, "\n ", "\n"), ":", kBreak));
        if (text::length(value) < 2)
            throw std::invalid_argument("the page has no feels-like temperature");
        return withoutPlus(value);
    }

    /// Two lines of readings.
    std::string digest(std::string_view wind) const {
        if (!isFull())
            return firstAndThirdLine();
        const auto aside = wind.empty() ? "" : ", " + trimmed(text::fill("%s:%s", {_("Wind"), wind}));
        return text::fill("%s%s\n%s",
                          {trimmed(lines_[kHumidityLine]), aside, trimmed(lines_[kPressureLine])});
    }

private:
    static constexpr std::size_t kPressureLine = 2;
    static constexpr std::size_t kHumidityLine = 4;
    static constexpr std::size_t kFullSize = 7;

    /// Blank lines don't count, nor does what follows the last break.
    std::string firstAndThirdLine() const {
        // Relies on split giving at least one line, or end() - 1 would lie before the start. The
        // lines "Clear", "", "Feels: 12", "Pressure: 1015" and "" leave three filled ones, of
        // which "Clear" and "Pressure: 1015" are returned.
        std::vector<std::string_view> filled(lines_.begin(), lines_.end() - 1);
        std::erase_if(filled, [](std::string_view line) { return trimmed(line).empty(); });
        if (filled.size() > 2)
            return text::fill("%s\n%s", {filled[0], filled[2]});
        return std::string(filled.empty() ? "" : filled[0]);
    }

    std::string_view block_;
    std::vector<std::string> lines_;
};

/// One day's block of the forecast area. All that an empty one gives is empty.
struct Day {
    std::string block;

    std::string name() const { return markup::textAfter(block, "a href=\""); }
    std::string sky() const { return std::string(text::between(block, "title=\"", "\"")); }
    std::string maximum() const { return valueIn(block); }
    // Starts behind the end of the first span, so that valueIn finds the second. The second's own
    // end tag is cut off, so this relies on between running to the end of the piece when the
    // closing text is missing.
    std::string minimum() const { return valueIn(text::between(block, "</span>", "</span>")); }

    static std::string valueIn(std::string_view piece) {
        return trimmed(text::between(text::between(piece, "<span>", "</span>"), ":", ""));
    }
};

/// From today on.
std::vector<Day> daysIn(std::string_view extract) {
    const auto area = text::replaceAll(text::between(extract, R"(<div class="c2">)", ""), kBreak, "");
    const auto pieces = text::split(area, R"(<div class="c2_a">)");
    std::vector<Day> days;
    // Piece 0 is what stands before the first day. The blocks are copied, since area ends with
    // this function.
    for (std::size_t index = 1; index < pieces.size(); ++index)
        days.push_back({std::string(pieces[index])});
    return days;
}

Day dayOrBlank(const std::vector<Day>& days, std::size_t index) {
    return index < days.size() ? days[index] : Day();
}

}  // namespace

std::string extractOf(std::string_view page, std::string_view degrees) {
    const auto extract = text::between(page, kTitle, kFooter);
    // The order matters. Carriage returns become newlines first, so that one later pair removes
    // both, and three spaces go before two, or a single one would be left. Breaks are merged while
    // newlines still stand, so two breaks with a newline between them stay two.
    return text::rewrite(extract, {{"\r", "\n"},
                                   {"<strong>", ""},
                                   {"</strong>", ""},
                                   {"\t", ""},
                                   {"   ", ""},
                                   {"  ", ""},
                                   {"<br /><br />", kBreak},
                                   {"<br /> <br />", kBreak},
                                   {"\n", ""},
                                   {"&deg;", degrees}}) +
           " (from renderer)";
}

std::string_view symbolIn(std::string_view block) {
    // In a class such as "symbol_50x50d symbol_d000_50x50d" the first prefix finds the block, and
    // the code between the second prefix and the next underscore is "d000". A missing code, or one
    // of fewer than three characters, gives "d111".
    const auto symbol =
        text::between(text::between(block, R"(<div class="symbol_)", "</div>"), "symbol_", "_");
    return text::length(symbol) > 2 ? symbol : "d111";
}

Forecast forecast(std::string_view extract, bool longForm, Pictures pictures) {
    const Conditions conditions(extract);
    const auto days = daysIn(extract);
    const auto today = dayOrBlank(days, 0);
    // A missing day is blank and gives empty texts. The conditions are stricter: the long form
    // throws without a feels-like temperature, the short one without a sky.
    const auto tomorrow = dayOrBlank(days, 1);
    return {
        .place = trimmed(text::between(extract, ">", "<")),
        .state = longForm ? conditions.digest(windIn(extract, "/img/symb-wind")) : "",
        .temperature = temperatureIn(extract),
        .minimum = withoutPlus(today.minimum()),
        .maximum = withoutPlus(today.maximum()),
        .icon = currentIcon(extract, extract, pictures),
        .tomorrowState = longForm ? tomorrow.name() + "\n" + tomorrow.sky() : tomorrow.name(),
        .tomorrowMinimum = withoutPlus(tomorrow.minimum()),
        .tomorrowMaximum = withoutPlus(tomorrow.maximum()),
        .tomorrowIcon = pictures.ofSky(tomorrow.block),
        .current = longForm ? conditions.feelsLike() : conditions.sky(),
    };
}

Outlook outlook(std::string_view extract, bool longForm, Pictures pictures) {
    const bool detailed = longForm && Conditions(extract).isFull();
    const auto days = daysIn(extract);
    // Unlike forecast, this needs at least one day, and at throws std::out_of_range without it.
    const auto& today = days.at(0);
    const auto tomorrow = dayOrBlank(days, 1);
    const auto third = dayOrBlank(days, 2);
    // With only two days, tomorrow lends its icon and sky to the third, whose name and
    // temperatures stay empty.
    const auto& furthest = days.size() > 2 ? third : tomorrow;
    return {
        .wind = detailed ? trimmed(windIn(extract, "/s/symb-wind/")) : "",
        .humidity = detailed ? trimmed(text::between(extract, "Humedad:", kBreak)) : "",
        .thirdName = third.name(),
        .thirdMaximum = third.maximum(),
        .thirdMinimum = third.minimum(),
        .thirdIcon = pictures.ofSky(furthest.block),
        .currentIcon = currentIcon(extract, today.block, pictures),
        .tomorrowSky = tomorrow.sky(),
        .thirdSky = furthest.sky(),
        .todaySky = today.sky(),
        .todayName = today.name(),
    };
}

}  // namespace weather::foreca
