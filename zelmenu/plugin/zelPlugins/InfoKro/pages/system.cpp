/*
 * Gathers facts about the box, its image and its software into the window title, the Hardware page
 * and the Operating system page. boxFacts fills one Facts object group by group, and what was
 * added before a failure stays. Around it, the pages add command output and file contents, each
 * with its own fallback. The order of the calls is the order of the lines shown, and it also
 * decides what is lost when a fact can't be had.
 */
#include "pages/system.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "common/host/about.hpp"
#include "common/host/channels.hpp"
#include "common/host/menu_plugin.hpp"
#include "common/host/option.hpp"
#include "common/text.hpp"
#include "probes/command.hpp"
#include "probes/memory.hpp"
#include "probes/temperature.hpp"
#include "probes/wording.hpp"

namespace panel {
namespace {

namespace about = host::about;

/// Their flash keeps no date of installation.
constexpr auto kModelsWithoutFlashDate = std::to_array<std::string_view>({
    "vuzero4k",  "rk7135",     "et13000", "et1x000", "hd51",   "hd52",  "vusolo4k", "vuuno4k",
    "vuuno4kse", "vuultimo4k", "rk7132",  "dm820",   "dm7080", "dm900", "dm920",    "gb7252",
    "dags7252",  "vs1500",     "h7",      "xc7439",  "8100s",  "u5",    "u5pvr",
});

/// Lines that are added one by one, so that a fact that throws leaves those before it.
class Facts {
public:
    const std::string& text() const { return text_; }

    // Translates the label but not the value. Text that is already translated goes through
    // addLine.
    void add(std::string_view label, std::string_view value) { addLine(_(label).append(value)); }
    void addLine(std::string_view line) { text_.append(line).append("\n"); }

private:
    std::string text_;
};

std::string bootloaderTag(const char* path) {
    using namespace std::string_view_literals;
    // Throwing on an unreadable tag ends the facts at this point, since addHardware doesn't catch
    // it.
    const auto tag = files::read(path, files::kFewLines);
    if (!tag)
        throw std::runtime_error("the bootloader's tag can't be read");
    // Device tree strings end in a zero byte, which must not reach the page. The sv suffix
    // matters: it keeps the length of 1, where a plain "\0" would convert to an empty view.
    return text::replaceAll(text::before(*tag, "\n"), "\0"sv, "");
}

void addHardware(Facts& facts) {
    constexpr const char* kBootloaderTag = "/sys/firmware/devicetree/base/bolt/tag";

    facts.add(N_("Model: "),
              fmt::format("{} {} ({})", about::image("getMachineBrand"), about::image("getMachineName"),
                          host::upper(about::image("getMachineBuild"))));
    // Checked first because a failing fact would end all three groups, not just this line.
    if (files::exists("/proc/stb/info/chipset"))
        facts.add(N_("Chipset: "), about::item("ChipsetString"));
    facts.addLine(text::fill(_("CPU: %s"), {about::gui("getCPUString")}) + " (" + about::cpuSpeed() + ")");
    facts.add(N_("Cores: "), about::cpuCores());
    if (files::exists(kBootloaderTag))
        facts.addLine(text::fill(_("Bootloader: %s"), {bootloaderTag(kBootloaderTag)}));
    if (const auto boot = about::bootSlot()) {
        // Slot 2 with mode 12 reads "  Slot 2   (Mode 12)". With an empty mode the bracket is left
        // out.
        const auto mode = boot->mode.empty() ? "" : "   (Mode " + boot->mode + ")";
        facts.addLine(text::fill(_("Selected Image: %s"), {"  Slot " + boot->slot + mode}));
    }
}

std::string skinLine() {
    constexpr std::size_t kSuffixLength = std::string_view("/skin.xml").size();
    const auto skin = host::Option("skin.primary_skin").text();
    // "Name/skin.xml" has 13 characters, less 9 leaves 4, so "Name". The max keeps the unsigned
    // subtraction from wrapping: a shorter text such as "skin.xml" gives 0 and an empty name.
    const auto name = text::head(skin, std::max(text::length(skin), kSuffixLength) - kSuffixLength);
    return text::fill(_("Skin: %s"), {name}) +
           text::fill(_("  (%s x %s)"), {about::desktop("width"), about::desktop("height")});
}

void addImage(Facts& facts) {
    facts.add(N_("OE: "), about::image("getOEVersion"));
    facts.add(N_("Distro: "), about::image("getImageDistro"));
    facts.add(N_("Version: "), about::image("getImageVersion"));
    // The feed's address, not the version, decides whether the build is marked as beta.
    const bool beta = text::contains(about::item("feedsurl"), "beta");
    facts.add(N_("Build: "), about::image("getImageBuild") + (beta ? " BETA" : ""));
    facts.addLine(skinLine());
}

/// "20240131" as "2024-01-31".
std::string withHyphens(std::string_view date) {
    const auto year = text::head(date, 4);
    // Each part starts after the characters really taken so far, so a short date doesn't push
    // substr past the end: "2024" gives "2024--".
    const auto month = text::head(date.substr(year.size()), 2);
    const auto day = text::head(date.substr(year.size() + month.size()), 2);
    return fmt::format("{}-{}-{}", year, month, day);
}

void addSoftware(Facts& facts) {
    facts.add(N_("Kernel Version: "), about::gui("getKernelVersionString"));
    facts.add(N_("Drivers: "), withHyphens(about::image("getDriverDate")));
    facts.add(N_("GStreamer: "), text::replaceAll(about::gui("getGStreamerVersionString"), "GStreamer", ""));
    facts.add(N_("Python version: "), about::gui("getPythonVersionString"));
    facts.add(N_("Enigma: "), about::gui("getEnigmaDateString"));
    // The list holds build names, so it is compared with the machine build and not with the brand
    // or name shown in the model line.
    if (std::ranges::count(kModelsWithoutFlashDate, about::image("getMachineBuild")) == 0)
        facts.add(N_("Installed: "), about::gui("getFlashDateString"));
    facts.add(N_("Last Upgrade: "), about::gui("getUpdateDateString"));
}

}  // namespace

std::string boxFacts() {
    Facts facts;
    // The three groups share one attempt: a throw in the hardware group also skips image and
    // software.
    host::attempt([&] {
        addHardware(facts);
        addImage(facts);
        addSoftware(facts);
    });
    // A separate attempt, so this line can appear even if the facts above were cut short. Without
    // a version no line is added.
    host::attempt([&] {
        if (const auto version = about::frontProcessorVersion())
            facts.addLine(text::replaceAll(_("Frontprocessor version: %d"), "%d", std::to_string(*version)));
    });
    facts.addLine("\n" + _("Detected NIMs:"));
    // Not guarded: if the tuners can't be listed, the exception discards all the facts, and
    // operatingSystemPage shows its "no info" line instead.
    for (const auto& tuner : host::tuners())
        facts.addLine(tuner);
    return facts.text();
}

std::string titleSuffix() {
    // Version and build stand or fall together: if either can't be read, the title has neither.
    const auto version = host::attemptOr(
        "", [] { return about::image("getImageVersion") + "." + about::image("getImageBuild"); });
    std::string suffix;
    for (const auto& part : {version, temperatures(), memorySummary()}) {
        // The first part present gets a blank, to set it off from the name before it, and later
        // ones get " | ". Empty parts leave no stray separator.
        if (!part.empty())
            suffix.append(suffix.empty() ? " " : " | ").append(part);
    }
    return suffix;
}

std::string kernelRelease() {
    const auto release = rawOutput({process::Command{"uname", "-r"}});
    // "4.4.35-r1\n" loses its line break and then everything from the first hyphen, leaving
    // "4.4.35".
    return release.empty() ? " " : std::string(text::before(text::trim(release, "\n"), "-"));
}

std::string hardwarePage() {
    std::string model;
    // The menu's name for the model is preferred, then the device name. If both fail, the label
    // stands alone.
    if (!host::attempt([&] { model = host::menu::modelName(); }))
        model = host::attemptOr("", about::deviceName);
    return _("Model") + " " + model + "\n" + describeFile("/proc/cpuinfo");
}

std::string operatingSystemPage() {
    auto page = _("Operating system") + ":\n" + describeFile("/proc/version") + "\n";
    // boxFacts returns its text whole or throws, so the page never holds part of it next to the
    // fallback line.
    if (!host::attempt([&] { page += boxFacts(); }))
        page += _("No info avaiable") + "\n";
    page += "\n" + _("Date/Time") + ": " + describe({{"date"}}) + "\n";
    return page + _("Up time") + ":\n " + describe({{"uptime"}});
}

}  // namespace panel
