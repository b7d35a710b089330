#include "common/text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace text {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr double kKilobyte = 1024;

/// The size of the well-formed UTF-8 sequence that the non-empty `text` starts with, or 0.
std::size_t sequenceSize(std::string_view text) {
    const auto byte = [text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;

    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || text.size() < size)
        return 0;

    // The second byte's range shuts out overlong forms, surrogates and code points above U+10FFFF.
    const unsigned lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(1) < lowest || byte(1) > highest)
        return 0;
    for (std::size_t index = 2; index < size; ++index) {
        if ((byte(index) & 0xC0) != 0x80)
            return 0;
    }
    return size;
}

std::size_t characterSize(std::string_view text) {
    return std::max<std::size_t>(sequenceSize(text), 1);
}

template <class Number>
std::optional<Number> toNumber(std::string_view text) {
    text = trim(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace

std::string_view trim(std::string_view text, std::string_view unwanted) {
    return trimLeft(trimRight(text, unwanted), unwanted);
}

std::string_view trimLeft(std::string_view text, std::string_view unwanted) {
    return text.substr(std::min(text.find_first_not_of(unwanted), text.size()));
}

std::string_view trimRight(std::string_view text, std::string_view unwanted) {
    return text.substr(0, text.find_last_not_of(unwanted) + 1);
}

std::string_view before(std::string_view text, std::string_view marker) {
    return text.substr(0, text.find(marker));
}

std::string_view after(std::string_view text, std::string_view marker) {
    const auto found = text.find(marker);
    return text.substr(found == npos ? text.size() : found + marker.size());
}

std::string_view between(std::string_view text, std::string_view open, std::string_view close) {
    const auto piece = before(after(text, open), open);
    return close.empty() ? piece : before(piece, close);
}

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t found = 0; !separator.empty() && (found = text.find(separator)) != npos;) {
        pieces.push_back(text.substr(0, found));
        text.remove_prefix(found + separator.size());
    }
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    while (!(text = trimLeft(text)).empty()) {
        found.push_back(text.substr(0, text.find_first_of(kBlanks)));
        text.remove_prefix(found.back().size());
    }
    return found;
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> found;
    while (!text.empty()) {
        found.push_back(text.substr(0, text.find_first_of("\r\n")));
        text.remove_prefix(found.back().size());
        if (!text.empty())
            text.remove_prefix(text.starts_with("\r\n") ? 2 : 1);
    }
    return found;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return join(split(text, from), to);
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z')
            letter = static_cast<char>(letter - 'A' + 'a');
    }
    return lower;
}

std::string rewrite(std::string_view text, std::initializer_list<Replacement> replacements) {
    std::string result(text);
    for (const auto& [from, to] : replacements)
        result = replaceAll(result, from, to);
    return result;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    constexpr std::string_view kPlace = "%s";
    std::string filled;
    for (const auto value : values) {
        if (!contains(pattern, kPlace))
            break;
        filled.append(before(pattern, kPlace)).append(value);
        pattern = after(pattern, kPlace);
    }
    return filled.append(pattern);
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count)
        text.remove_prefix(characterSize(text));
    return count;
}

std::string_view head(std::string_view text, std::size_t count) {
    std::size_t size = 0;
    for (; count > 0 && size < text.size(); --count)
        size += characterSize(text.substr(size));
    return text.substr(0, size);
}

std::string printable(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        const auto size = sequenceSize(text);
        valid += size > 0 ? text.substr(0, size) : "\uFFFD";
        text.remove_prefix(std::max<std::size_t>(size, 1));
    }
    return valid;
}

std::string escapeXml(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        switch (byte) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += byte;
        }
    }
    return escaped;
}

std::optional<std::int64_t> toInteger(std::string_view text) {
    return toNumber<std::int64_t>(text);
}

std::optional<double> toReal(std::string_view text) {
    return toNumber<double>(text);
}

std::string fromReal(double value) {
    auto shortest = fmt::format("{}", value);
    if (shortest.find_first_not_of("-0123456789") == npos)
        shortest += ".0";
    return shortest;
}

std::string byteSize(std::int64_t bytes) {
    const auto size = static_cast<double>(bytes);
    return size < kKilobyte ? fmt::format("{} bytes", bytes) : scaledSize(size);
}

std::string scaledSize(double bytes) {
    for (const auto* unit : {"Kb", "Mb"}) {
        bytes /= kKilobyte;
        if (bytes < kKilobyte)
            return fmt::format("{:.2f} {}", bytes, unit);
    }
    return fmt::format("{:.2f} Gb", bytes / kKilobyte);
}

}  // namespace text
