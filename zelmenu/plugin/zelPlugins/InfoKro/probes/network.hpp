#pragma once

#include <optional>
#include <string>
#include <string_view>

/// What the image's network tools report, worded for the Net page.
namespace panel {

std::string hostName();
/// As ifconfig prints it, blanks included.
std::optional<std::string> hardwareAddress(const std::string& interface);
std::string byteCounters(const std::string& interface);

/// The name that the marker file gives. With no choice of adapters the file is stale, and is removed.
std::optional<std::string> defaultInterface(std::size_t configuredAdapters);

/// The summary of some echo requests to the internet; nothing when none could be sent.
std::optional<std::string> ping(int requests);
/// The address on the echo service's page, or its whole text when that holds none; nothing for another page.
std::optional<std::string> echoedAddress(std::string_view page);
/// The line for that address; one too short to be an address is not labelled as one.
std::string publicAddressLine(const std::optional<std::string>& address);

/// A heading with their number, and a numbered line for each.
std::string activeConnections();

}  // namespace panel
