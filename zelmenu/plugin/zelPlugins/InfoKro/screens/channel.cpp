// What the browser knows about channels and their tuning.

#include <stdexcept>

#include "pages/frontend.hpp"
#include "pages/tuning.hpp"
#include "probes/reference.hpp"
#include "probes/satellites.hpp"
#include "screens/browser.hpp"

namespace panel {

void Browser::readSatXml() {
    const auto satellites = readSatellites();
    if (!satellites)
        throw std::runtime_error(std::string(kSatelliteList) + " is missing or malformed");

    const py::dict names = satNames;
    for (const auto& [position, name] : *satellites)
        names[host::toPython(position)] = name;
}

py::list Browser::getFEData(const py::object& frontendData) {
    py::list rows;
    for (const auto& [label, value, kind] : frontendRows(host::TuningData(frontendData)))
        rows.append(py::make_tuple(label, value, kind));
    return rows;
}

std::string Browser::getOrbitalPosition(const py::object& serviceInfo) {
    return orbitalPosition(host::ServiceInfo(serviceInfo));
}

py::object Browser::getServiceInfoValue(py::handle key) {
    return host::ServiceInfo(*info).value(key);
}

py::list Browser::getListFromRef(const py::object& reference) {
    return host::Reference(reference).members();
}

py::object Browser::getServiceNumber(std::string_view name, const py::object& reference) {
    const auto address =
        py::isinstance<py::str>(reference) ? host::textOf(reference) : host::Reference(reference).text();
    int number = 0;
    for (const auto channel : isRadioReference(address) ? *radio_list : *tv_list) {
        ++number;
        if (channel.cast<std::pair<py::object, std::string>>().second == name)
            return py::int_(number);
    }
    return py::none();
}

}  // namespace panel
