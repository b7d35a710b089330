#include "probes/network.hpp"

#include <fmt/format.h>

#include "common/files.hpp"
#include "common/text.hpp"
#include "probes/command.hpp"
#include "probes/wording.hpp"
#include "settings.hpp"

namespace panel {
namespace {

std::string interfaceLines(const std::string& interface, const char* holding) {
    return output({process::Command{"ifconfig", interface}, process::Command{"grep", holding}});
}

bool couldBeAddress(std::string_view text) {
    constexpr std::size_t kTooShort = 8;
    return text::length(text) > kTooShort;
}

/// The columns of "netstat -anp".
enum Column : std::size_t { kProtocol = 0, kRemote = 4, kProgram = 6, kColumns = 7 };

std::string remoteHost(std::string_view endpoint) {
    const auto address = text::replaceAll(endpoint, "::ffff:", "");
    const auto pieces = text::split(address, ":");
    return pieces.size() == 2 ? std::string(pieces.front()) : address;
}

std::optional<std::string> connection(std::string_view line) {
    const auto fields = text::words(line);
    if (fields.size() <= kRemote)
        return std::nullopt;
    if (fields.size() != kColumns)
        return text::rewrite(narrowBlanks(text::replaceAll(line, "ESTABLISHED", "")),
                             {{" 0", ""}, {" ", kGap}});

    const auto owner = fields[kProgram];
    const auto program = text::contains(owner, "/") ? text::between(owner, "/", "") : owner;
    return fmt::format("{} :: {} :: {}", fields[kProtocol], remoteHost(fields[kRemote]), program);
}

}  // namespace

std::string hostName() {
    // One line; the notice that ends a cut name stays apart from it.
    auto name = describe({{"hostname"}});
    const auto notice = "\n" + cutNotice();
    const bool cut = name.ends_with(notice);
    if (cut)
        name.resize(name.size() - notice.size());
    return text::replaceAll(name, "\n", "") + (cut ? " " + cutNotice() : "");
}

std::optional<std::string> hardwareAddress(const std::string& interface) {
    constexpr const char* kLabel = "HWaddr";
    const auto line = interfaceLines(interface, kLabel);
    if (!text::contains(line, kLabel))
        return std::nullopt;
    return std::string(text::between(line, kLabel, ""));
}

std::string byteCounters(const std::string& interface) {
    const auto counters = interfaceLines(interface, "bytes");
    if (text::contains(counters, "Device not found"))
        return {};
    return text::rewrite(
        counters, {{"RX bytes", _("Received bytes")}, {"TX bytes", _("Transmited bytes")}, {"   ", " "}});
}

std::optional<std::string> defaultInterface(std::size_t configuredAdapters) {
    constexpr const char* kMarker = "/etc/default_gw";
    if (configuredAdapters > 1)
        return files::read(kMarker, files::kFewLines);
    files::remove(kMarker);
    return std::nullopt;
}

std::optional<std::string> ping(int requests) {
    // A ping that is cut never came to its summary.
    const auto printed =
        run({{"ping", "-c", std::to_string(requests), "-q", "-W", "4", settings::kPingTarget}});
    const auto summary = significant(printed.text);
    if (summary.empty() || printed.cut)
        return std::nullopt;
    return text::rewrite(summary, {{fmt::format("--- {} ping statistics ---", settings::kPingTarget), ""},
                                   {"\n\n", ""},
                                   {"packets transmitted", _("packets transmitted")},
                                   {"packets received", _("packets received")},
                                   {"packet loss", _("packet loss")},
                                   {"round-trip", ""}});
}

std::optional<std::string> echoedAddress(std::string_view page) {
    const auto body = text::between(page, "<body>", "</body>");
    if (!text::contains(body, ":") || text::printable(page) != page)
        return std::nullopt;
    if (const auto address = text::between(body, ":", ""); couldBeAddress(address))
        return std::string(text::trim(address));
    return std::string(couldBeAddress(body) ? body : "");
}

std::string publicAddressLine(const std::optional<std::string>& address) {
    auto shown = address ? *address : _("No info avaiable");
    return couldBeAddress(shown) ? fmt::format("\n{}: {}\n", _("Public IP"), shown) : shown;
}

std::string activeConnections() {
    const auto listing = run({process::Command{"netstat", "-anp"}, process::Command{"grep", "ESTABLISHED"}});
    std::string lines;
    int count = 0;
    for (const auto line : text::split(significant(listing.text), "\n")) {
        if (const auto described = connection(line))
            lines += fmt::format("{}) {}\n", ++count, *described);
    }
    if (listing.cut)
        lines += cutNotice() + "\n";
    return fmt::format("{} ({}):\n{}", _("Active connections"), count, lines);
}

}  // namespace panel
