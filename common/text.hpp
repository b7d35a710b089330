#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Text is UTF-8 in a std::string, and may hold bytes that are not: file names must survive unchanged.
/// Nothing here depends on the locale. A function that returns views returns them into its first argument.
namespace text {

inline constexpr std::string_view kBlanks = " \t\n\r\v\f";

constexpr bool contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

std::string_view trim(std::string_view text, std::string_view unwanted = kBlanks);
std::string_view trimLeft(std::string_view text, std::string_view unwanted = kBlanks);
std::string_view trimRight(std::string_view text, std::string_view unwanted = kBlanks);

/// What precedes the first `marker`; all of `text` without one.
std::string_view before(std::string_view text, std::string_view marker);
/// What follows the first `marker`; empty without one.
std::string_view after(std::string_view text, std::string_view marker);
/// What follows the first `open`, up to the next `open` and, unless `close` is empty, the first `close`.
std::string_view between(std::string_view text, std::string_view open, std::string_view close);

/// The pieces around each `separator`, empty ones included: always at least one.
std::vector<std::string_view> split(std::string_view text, std::string_view separator);
/// The runs of characters between blanks.
std::vector<std::string_view> words(std::string_view text);
/// The lines without their ends, which are "\n", "\r\n" or "\r". A final line end starts no further line.
std::vector<std::string_view> lines(std::string_view text);

template <class Range>
std::string join(const Range& pieces, std::string_view separator) {
    std::string joined;
    std::string_view gap;
    for (const auto& piece : pieces) {
        joined.append(gap).append(piece);
        gap = separator;
    }
    return joined;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

struct Replacement {
    std::string_view from;
    std::string_view to;
};

/// `text` after each of the replacements in turn.
std::string rewrite(std::string_view text, std::initializer_list<Replacement> replacements);

/// For comparing with an English keyword: only "A" to "Z" change.
std::string lowerAscii(std::string_view text);

/// Puts `values` in turn into the "%s" places of `pattern`. Safe for a translation with too many or too few.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

/// The number of characters; a byte that is not UTF-8 counts as one.
std::size_t length(std::string_view text);
/// The first `count` characters.
std::string_view head(std::string_view text, std::size_t count);
/// Valid UTF-8, with U+FFFD for each byte that was not.
std::string printable(std::string_view text);
/// `text` as it must stand inside an XML attribute.
std::string escapeXml(std::string_view text);

/// A decimal whole number, with an optional sign and surrounding blanks, and nothing else.
std::optional<std::int64_t> toInteger(std::string_view text);
/// The same for a real number with a decimal point.
std::optional<double> toReal(std::string_view text);
/// The shortest form that reads back as `value`, always with a fractional part: "30.0", "45.5".
std::string fromReal(double value);

/// "512 bytes", "1.50 Kb", "20.00 Mb" or "3.64 Gb".
std::string byteSize(std::int64_t bytes);
/// The same for a size of 1024 bytes or more that need not be whole.
std::string scaledSize(double bytes);

}  // namespace text
