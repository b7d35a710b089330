#pragma once

#include <string>
#include <string_view>

#include "weather/document.hpp"

/// Each service's last good document, in a file under /tmp that all converters share.
namespace weather::cache {

inline constexpr char kFolder[] = "/tmp/";
/// AEMET's second document.
inline constexpr char kHourly[] = "/tmp/aemet_h.xml";

/// The file's name, without the folder.
std::string_view nameFor(Service service);

/// Whether the cache at `path` should be fetched again. One that is too old to be shown is deleted.
bool expire(Service service, const std::string& path);

/// Makes `document` the cache at `path` in one step, unless it is another service's: the user may have
/// switched since it was asked for. `degrees` gives the unit that Foreca's page doesn't name.
void install(Service service, const std::string& path, const Document& document, std::string (*degrees)());

}  // namespace weather::cache
