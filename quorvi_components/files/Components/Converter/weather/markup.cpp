/*
 * Cuts texts and file names out of a page by nested searches for markers, without parsing it.
 */
#include "weather/markup.hpp"

#include "common/text.hpp"
#include "weather/forecast.hpp"

namespace weather::markup {

std::string textAfter(std::string_view page, std::string_view marker, bool valueOnly) {
    std::string found(text::between(text::between(page, marker, ""), ">", "<"));
    // "Wind: 5 km/h" becomes "5km/h".
    if (valueOnly)
        found = text::replaceAll(text::between(found, ":", ""), " ", "");
    return text::replaceAll(found, "&deg;", kDegree);
}

std::string_view pictureAfter(std::string_view page, std::string_view marker) {
    const auto address = text::between(text::between(page, marker, ""), "src=\"", "\"");
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole address is kept.
    return address.substr(address.rfind('/') + 1);
}

std::string_view contentOf(std::string_view page, std::string_view tag) {
    return text::between(page, text::fill("<%s>", {tag}), text::fill("</%s>", {tag}));
}

}  // namespace weather::markup
