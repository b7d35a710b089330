#include "backup/packages.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "common/text.hpp"
#include "shell/tools.hpp"

namespace firmware::packages {
namespace {

constexpr std::array kWanted{"enigma2-plugin", "openvpn", "rclone"};

// The drivers of USB tuners are built for one kernel, so they are not carried from image to image.
constexpr std::string_view kDriverPrefix = "enigma2-plugin-drivers-";
constexpr std::array kTunerDrivers{"atsc-usb-hauppauge",
                                   "atsc-950q-usb-hauppauge",
                                   "atsc-955q-usb-hauppauge",
                                   "dvb-usb-dib0700",
                                   "dvb-usb-af9015",
                                   "dvb-usb-siano",
                                   "dvb-usb-em28xx",
                                   "dvb-usb-dw2102",
                                   "dvb-usb-as102",
                                   "dvb-usb-it913x",
                                   "dvb-usb-pctv452e",
                                   "dvb-usb-dtt200u",
                                   "dvb-usb-af9035",
                                   "dvb-usb-a867",
                                   "dvb-usb-rtl2832",
                                   "dvb-usb-tbs",
                                   "dvb-usb-tbs5520",
                                   "dvb-usb-opticombo",
                                   "ct2-dvb-usb-geniatech-t230",
                                   "s2-dvb-usb-s960",
                                   "ct2-dvb-usb-t330",
                                   "ct2-dvb-usb-pctv292e",
                                   "dvb-usb-dvbsky-classic",
                                   "dvb-edicombo"};
/// Left out of a new list too, but offered when an older list has it.
constexpr std::string_view kTurboDriver = "enigma2-plugin-drivers-dvb-usb-turbo";

bool isTunerDriver(std::string_view name) {
    return name.starts_with(kDriverPrefix) &&
           std::ranges::find(kTunerDrivers, name.substr(kDriverPrefix.size())) != kTunerDrivers.end();
}

/// Such a name is neither an option nor anything that a shell would act on.
bool isPackageName(std::string_view name) {
    constexpr std::string_view kPunctuation = "+-._";
    const auto isAlphanumeric = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    const auto lower = text::lowerAscii(name);
    return !lower.empty() && isAlphanumeric(lower.front()) && std::ranges::all_of(lower, [&](char c) {
        return isAlphanumeric(c) || kPunctuation.find(c) != std::string_view::npos;
    });
}

std::string_view nameIn(std::string_view line) {
    return text::before(text::trim(line), " ");
}

}  // namespace

std::string installed() {
    return shell::outputOf({"opkg", "list-installed"}).text;
}

std::string installedWhole() {
    auto listed = shell::outputOf({"opkg", "list-installed"});
    if (listed.cut)
        throw std::runtime_error(
            "opkg list-installed was stopped before its end: the list of plugins is cut");
    return std::move(listed.text);
}

std::string toRemember(std::string_view installed) {
    std::string list;
    for (const auto line : text::lines(installed)) {
        const auto name = nameIn(line);
        const bool wanted =
            std::ranges::any_of(kWanted, [&](auto word) { return text::contains(line, word); });
        if (wanted && !isTunerDriver(name) && name != kTurboDriver)
            list.append(name).append("\n");
    }
    return list;
}

std::vector<std::string> toOffer(std::string_view remembered, std::string_view installed) {
    auto present = text::lines(installed);
    std::ranges::transform(present, present.begin(), nameIn);

    auto names = text::split(remembered, "\n");
    names.pop_back();  // without its line end, a name may have been cut short

    std::vector<std::string> missing;
    for (const auto name : names) {
        if (isPackageName(name) && !isTunerDriver(name) && std::ranges::find(present, name) == present.end())
            missing.emplace_back(name);
    }
    return missing;
}

}  // namespace firmware::packages
