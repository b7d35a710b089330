/*
 * Puts questions about network adapters to the GUI's manager object in Python. An Adapter holds
 * just its interface name, and manager() is looked up for each question, so no answer is kept
 * here.
 */
#include "common/host/adapters.hpp"

#include "common/host/python.hpp"

namespace host {
namespace {

py::object manager() {
    return from("Components.Network", "iNetwork");
}

py::object attribute(const Adapter& adapter, const char* name) {
    return manager().attr("getAdapterAttribute")(adapter.interface, name);
}

}  // namespace

std::vector<Adapter> Adapter::all() {
    std::vector<Adapter> adapters;
    for (const auto name : manager().attr("getAdapterList")())
        adapters.push_back({textOf(name)});
    return adapters;
}

std::size_t Adapter::configuredCount() {
    return py::len(manager().attr("getConfiguredAdapters")());
}

std::string Adapter::friendlyName() const {
    return textOf(manager().attr("getFriendlyAdapterName")(interface));
}

bool Adapter::isUp() const {
    // Compares by identity with Python's True, so None, 1 or a text all count as not up.
    return attribute(*this, "up").is(py::bool_(true));
}

bool Adapter::usesDhcp() const {
    return truthy(attribute(*this, "dhcp"));
}

std::string Adapter::address(const char* which) const {
    return textOf(attribute(*this, which));
}

std::vector<std::string> nameServers() {
    // Comes before the list is fetched, which would otherwise show what the manager had loaded
    // earlier.
    manager().attr("loadNameserverConfig")();
    std::vector<std::string> servers;
    for (const auto server : manager().attr("getNameserverList")())
        servers.push_back(textOf(server));
    return servers;
}

}  // namespace host
