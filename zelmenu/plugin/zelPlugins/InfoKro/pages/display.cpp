/*
 * Turns audio, video and skin settings into labelled lines of text. A constant table pairs each
 * label and setting with the function that words its value, and displayPage walks that table in
 * order. The two buffer sizes and the skin follow as groups of their own, so a setting that can't
 * be read costs at most its own group.
 */
#include "pages/display.hpp"

#include <array>

#include "common/host/option.hpp"
#include "common/text.hpp"
#include "probes/command.hpp"
#include "probes/wording.hpp"
#include "settings.hpp"

namespace panel {
namespace {

using host::Option;

std::string plain(const Option& option) {
    return option.text();
}

std::string port(const Option& option) {
    const auto name = option.text();
    return name == "DVI" ? "DVI-HDMI" : name;
}

std::string resolution(const Option& modes) {
    // The mode setting holds a choice for each video port, so the port's current value has to pick
    // the entry.
    return modes.chosenBy(Option("av.videoport")).text();
}

std::string refreshRate(const Option& rates) {
    // Resolved from the inside out: the port picks the mode, and that mode picks the rate. Both
    // have to be read before the rate is known.
    return rates.chosenBy(Option("av.videomode").chosenBy(Option("av.videoport"))).text();
}

/// A negative number counts from the end; one that picks neither name throws.
std::string either(const Option& option, const std::array<const char*, 2>& names) {
    const int number = option.number();
    // With two names, -1 becomes 1 and picks the second, and -2 becomes 0 and picks the first. For
    // 2 or -3 the index is out of range, so at() throws and displayPage leaves the line out.
    return names.at(number < 0 ? number + 2 : number);
}

std::string audioMode(const Option& option) {
    return either(option, {"PCM", "RAW"});
}

std::string dolbyMode(const Option& option) {
    return either(option, {"Line Mode", "RF Mode"});
}

struct Line {
    std::string_view label;
    const char* option;
    std::string (*word)(const Option&);
    const char* end = "\n";

    // The text is complete before the caller appends it, so a throwing reader leaves no
    // half-written line.
    std::string text() const { return _(label) + ": " + word(Option(option)) + end; }
};

constexpr auto kLines = std::to_array<Line>({
    {N_("Video Mode"), "av.videoport", port},
    {N_("Resolution"), "av.videomode", resolution},
    {N_("Refresh Rate"), "av.videorate", refreshRate},
    {N_("Aspect ratio"), "av.aspect", plain},
    {N_("Deinterlace"), "av.deinterlace", plain, "\n\n"},
    {N_("Dolby digital"), "av.dolbydigital", audioMode},
    {N_("DTS"), "av.dts", audioMode},
    {N_("AAC"), "av.aac", audioMode},
    {N_("Other"), "av.otheraudio", audioMode},
    {N_("Dolby digital mode"), "av.dolbydigitalmode", dolbyMode, "\n\n"},
});

// Kept out of kLines because the two buffer lines share one attempt: if this one throws, the video
// line isn't tried either.
constexpr Line kAudioBuffer{N_("Audio Prebuffering   (ms)"), "av.aprebuff", plain};
constexpr Line kVideoBuffer{N_("Video Prebuffering   (ms)"), "av.vprebuff", plain, "\n\n"};

std::string skinBlock() {
    // "Name/skin.xml" becomes "Name", which is both shown and used as the directory of the skin's
    // notes.
    const auto name = text::replaceAll(Option("skin.primary_skin").text(), "/skin.xml", "");
    auto block = "\n" + _("Skin") + ": " + name + "\n";
    if (const auto notes = describeRegularFile("/usr/share/enigma2/" + name + "/skin.info")) {
        block += std::string(73, '-') + "\n";
        block += text::rewrite(*notes,
                               {{"tarvoTeam", "Quorvi"}, {settings::kFormerWebDomain, settings::kWebDomain}});
    }
    return block;
}

}  // namespace

std::string displayPage() {
    std::string page;
    for (const auto& line : kLines)
        host::attempt([&] { page += line.text(); });
    host::attempt([&] {
        page += kAudioBuffer.text();
        page += kVideoBuffer.text();
    });
    host::attempt([&] { page += skinBlock(); });
    return page + "\n";
}

}  // namespace panel
