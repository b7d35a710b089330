/*
 * Sorts service references by their leading numbers and takes the path or address out of them. All
 * of it is matching and replacing text, so a reference with other numbers in front passes through
 * with its prefix still on.
 */
#include "probes/reference.hpp"

#include "common/text.hpp"
#include "probes/wording.hpp"

namespace panel {
namespace {

constexpr std::string_view kRecordingNumbers = "1:0:0:0:0:0:0:0:0:0:";
constexpr std::string_view kMediaNumbers = "4097:0:0:0:0:0:0:0:0:0:";

}  // namespace

bool isFileReference(std::string_view reference) {
    return reference.starts_with("1:0:0:0") ||
           (reference.starts_with("4097:0:0:0") && !text::contains(reference, "http"));
}

bool isStreamReference(std::string_view reference) {
    // Also true for a local file that starts with 4097:0:0:0, so isFileReference() is what tells
    // the two apart.
    return reference.starts_with("4097:0:0:");
}

bool isRadioReference(std::string_view reference) {
    // Two steps past a colon leave the third number in front: "1:0:2:..." gives "2".
    const auto serviceType = text::before(text::after(text::after(reference, ":"), ":"), ":");
    return serviceType == "2" || serviceType == "A";
}

std::string referencedFile(std::string_view reference) {
    return text::rewrite(reference, {{kRecordingNumbers, ""}, {kMediaNumbers, ""}});
}

std::string streamLines(std::string_view reference) {
    // The cut at the first colon has to precede unescaping, or "http%3a//..." would end after
    // "http".
    const auto address = unescaped(text::before(text::replaceAll(reference, kMediaNumbers, ""), ":"));
    return field(N_("System"), " IPTV (Internet Protocol Television)\n") + field(N_("URL"), address) + "\n";
}

std::string unescaped(std::string_view reference) {
    return text::replaceAll(reference, "%3a", ":");
}

std::string plainName(std::string_view name) {
    return text::rewrite(name, {{"\u00C2\u0086", ""}, {"\u00C2\u0087", ""}});
}

}  // namespace panel
