#pragma once

#include "common/host/module.hpp"

namespace weather {

/// Set while the "Temperatura" converter awaits a download: the others then look again soon.
inline const host::Global<bool> modificando{"modificando"};

/// Defines the class `wheaterZel`, of which the skin engine makes one object for each widget that names it.
void defineConverter(host::Module& module);

}  // namespace weather
