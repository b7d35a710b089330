#pragma once

#include <string>
#include <vector>

/// The GUI's network manager.
namespace host {

struct Adapter {
    std::string interface;  ///< "eth0"

    static std::vector<Adapter> all();
    static std::size_t configuredCount();

    std::string friendlyName() const;
    bool isUp() const;
    bool usesDhcp() const;
    /// Its "ip", "netmask" or "gateway", as the manager words it: "[192, 168, 1, 20]".
    std::string address(const char* which) const;
};

/// As they are configured at this moment, worded like an adapter's addresses.
std::vector<std::string> nameServers();

}  // namespace host
