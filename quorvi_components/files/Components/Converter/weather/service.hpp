#pragma once

namespace weather {

/// The weather services, numbered as in the weather plugin's settings.
enum class Service { Aemet, Foreca, Msn, Unknown };

}  // namespace weather
