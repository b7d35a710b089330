/*
 * Looks up one receiver's section in the text table and picks a folder line and a translated
 * instruction out of it. The spaces after the heading marks are evened out first, so that the
 * number can be sought right behind "###".
 */
#include "image/models.hpp"

#include "common/text.hpp"
#include "common/translation.hpp"

namespace firmware::models {
namespace {

constexpr std::string_view kUnknown = "xxx";
constexpr std::size_t kShortestInstruction = 4;

/// The name of a button, in brackets, stays as it is printed on the receiver.
std::string translatedAroundButton(std::string_view line) {
    if (!text::contains(line, "["))
        return _(line);
    return _(text::before(text::before(line, "*"), " [")) + " [" +
           std::string(text::between(line, "[", "]")) + "] " + _(text::between(line, "] ", ""));
}

}  // namespace

Model find(std::string_view table, std::string_view number) {
    const auto tidy = text::rewrite(table, {{"###  ", "###"}, {"### ", "###"}});
    const auto section = text::between(tidy, "###" + std::string(number), "#");

    Model model;
    for (const auto raw : text::split(section, "\n")) {
        std::string line(raw);
        std::erase_if(line, [](char character) { return character == '\t' || character == '\r'; });
        // A slash makes any line a folder, so an instruction can't contain one. The first
        // instruction ends the search: a folder line after it is not read.
        if (text::contains(line, "/")) {
            model.folder = line;
        } else if (text::length(line) >= kShortestInstruction) {
            model.instruction = translatedAroundButton(line);
            break;
        }
    }
    // Cleared only now, so a longer line with the placeholder still ends the search above.
    for (auto* field : {&model.folder, &model.instruction}) {
        if (text::contains(*field, kUnknown))
            field->clear();
    }
    return model;
}

}  // namespace firmware::models
