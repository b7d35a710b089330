#pragma once

#include <string>

#include "common/host/channels.hpp"

namespace panel {

/// "19.2E" for a service from a satellite, else empty.
std::string orbitalPosition(const host::ServiceInfo& info);

/// The Tuning page of the service that is playing, as far as the GUI can describe it.
std::string playingServicePage(const host::Service& service, const py::dict& satelliteNames);

/// The Tuning page of any other service. Throws only when the GUI can't put transponder data into words.
std::string channelPage(const host::Reference& reference);

}  // namespace panel
