#pragma once

#include "common/host/module.hpp"

namespace panel {

/// Offers the panel's probes, text functions and row builders to other plugins, under their established
/// names.
void defineFunctions(host::Module& module);

}  // namespace panel
