#pragma once

#include <string>
#include <string_view>

/// Cuts by markers, for pages that no XML reader would take. A missing marker gives the empty text.
namespace weather::markup {

/// The text that follows the tag in which `marker` lies. With `valueOnly`, what follows its colon, without
/// blanks.
std::string textAfter(std::string_view page, std::string_view marker, bool valueOnly = false);

/// The file name of the first picture after `marker`.
std::string_view pictureAfter(std::string_view page, std::string_view marker);

/// The content of the first element `tag` that has no attributes.
std::string_view contentOf(std::string_view page, std::string_view tag);

}  // namespace weather::markup
