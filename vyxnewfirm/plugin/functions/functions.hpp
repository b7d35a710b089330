#pragma once

#include "common/host/module.hpp"

/// Each gives the module one family of its functions.
namespace firmware {

void defineBackupFunctions(host::Module& module);
void defineCommandFunctions(host::Module& module);
void defineEntryPoints(host::Module& module);
void defineFactFunctions(host::Module& module);
void defineImageFunctions(host::Module& module);
void defineStorageFunctions(host::Module& module);

}  // namespace firmware
