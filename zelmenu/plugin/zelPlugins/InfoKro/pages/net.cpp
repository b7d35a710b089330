/*
 * Reports on the network adapters and on whether the internet can be reached. adapterReport writes
 * a state line for each adapter and, for those that are up, adds addresses, byte counters and a
 * ping test. Fallback texts are nested: a detail line that fails is replaced alone, while a
 * failure outside those lines replaces the adapter's whole detail block. hostLine stands apart and
 * needs no adapter list.
 */
#include "pages/net.hpp"

#include <fmt/format.h>

#include "common/host/adapters.hpp"
#include "common/host/fetch.hpp"
#include "probes/network.hpp"
#include "probes/wording.hpp"
#include "settings.hpp"

namespace panel {
namespace {

using namespace std::chrono_literals;

constexpr const char* kIndent = "        ";

std::string stateLine(const host::Adapter& adapter, bool isUp, bool isDefault) {
    return fmt::format("{} ({})-> {}{}\n", _(adapter.friendlyName()), adapter.interface,
                       isDefault ? _("Default") : "", field(N_("State"), isUp ? _("ACTIVE") : _("Inactive")));
}

std::string detailLine(std::string_view left, std::string_view right) {
    return fmt::format("{}{}{}{}\n", kIndent, left, kGap, right);
}

/// Empty for an interface that has no hardware address.
std::string hardwareField(std::string_view prefix, const std::string& interface, std::string_view name) {
    // Callers add the line break themselves, so without an address the details keep a blank line
    // and hostLine shows just the name.
    const auto address = hardwareAddress(interface);
    return address ? fmt::format("{}{}({})-> {}", prefix, _("MAC adress"), name, *address) : "";
}

/// One of an active adapter's lines; one that can't be read says so and costs no other.
template <class Line>
std::string lineOr(Line&& line) {
    return host::attemptOr(kIndent + _("No info avaiable") + "\n", std::forward<Line>(line));
}

// Four lines are guarded one by one, but the byte counters are not: if they throw, the lines
// gathered so far are lost and adapterReport puts its own fallback in their place.
std::string details(const host::Adapter& adapter) {
    auto lines = lineOr([&] {
        return detailLine(field(N_("IP"), adapter.address("ip")),
                          field(N_("Mask"), adapter.address("netmask")));
    });
    lines += lineOr([&] {
        return detailLine(field(N_("Gateway"), adapter.address("gateway")),
                          field(N_("Dhcp"), adapter.usesDhcp() ? _("yes") : _("no")));
    });
    lines += lineOr([] {
        auto servers = host::nameServers();
        // Makes both indexes below valid whatever the count: a single server gets the placeholder
        // as its second, and a third server is dropped.
        servers.resize(2, "[0, 0, 0, 0]");
        return detailLine(field(N_("Primary DNS"), servers[0]), field(N_("Secondary DNS"), servers[1]));
    });
    lines += lineOr([&] { return hardwareField(kIndent, adapter.interface, adapter.interface) + "\n"; });
    return lines + _("Stats") + ":\n " + byteCounters(adapter.interface);
}

std::string internetTest(int echoRequests) {
    const auto heading = _("Internet Conection TEST") + ":\n ";
    // The ping decides whether to go on: without a summary no page is fetched, which spares the
    // wait of up to four seconds.
    const auto summary = ping(echoRequests);
    if (!summary)
        return heading + _("Internet conection not avaiable") + "\n";

    const auto page = host::fetchPage(fmt::format("http://{}/", settings::kAddressEcho), 4s);
    // A page that couldn't be fetched and one with no address in it both reach publicAddressLine
    // as an empty optional, and the ping summary is kept either way.
    return heading + *summary + publicAddressLine(page ? echoedAddress(*page) : std::nullopt);
}

}  // namespace

std::optional<std::string> adapterReport(int echoRequests) {
    const auto adapters = host::Adapter::all();
    if (adapters.empty())
        return std::nullopt;

    // Looked up once, before the loop, and compared with each adapter's interface to mark the
    // default one.
    const auto preferred = defaultInterface(host::Adapter::configuredCount());
    std::string report;
    std::string_view lead;  // each active adapter after the first moves the whole report down a line
    for (const auto& adapter : adapters) {
        bool isUp = false;  // and without a known state, it has no more lines
        report += host::attemptOr(fmt::format("({})-> {}\n", adapter.interface, _("No info avaiable")), [&] {
            // Stored before the line is worded: if only the wording fails, the adapter still
            // counts as up and its details follow.
            isUp = adapter.isUp();
            return stateLine(adapter, isUp, adapter.interface == preferred);
        });
        if (!isUp)
            continue;
        report += host::attemptOr(kIndent + _("No info avaiable"), [&] { return details(adapter); }) + "\n";
        report += internetTest(echoRequests);
        // The first active adapter inserts an empty string and leaves "\n" for the next, so three
        // active adapters put two line breaks at the front.
        report.insert(0, std::exchange(lead, "\n"));
    }
    return report;
}

std::string hostLine() {
    const auto name = field(N_("Host Name"), hostName());
    return name + hardwareField(kGap, "eth0", "LAN") + "\n";
}

}  // namespace panel
