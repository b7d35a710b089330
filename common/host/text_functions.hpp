#pragma once

#include "common/host/module.hpp"

/// Module functions that several modules offer under the same name.
namespace host {

/// `devStrTm(cadena, inicio, fin)`: the text between two markers; "" for anything that is not text.
void defineDevStrTm(Module& module);

/// `Humanizer(size, mostrarbytes=False)`: a byte count, whole or real, as text.
void defineHumanizer(Module& module);

}  // namespace host
