#pragma once

#include <string>

namespace panel {

/// The state of the conditional-access daemons.
struct Emulation {
    std::string text;
    bool mayChange = false;  ///< there is a daemon or a status file to keep an eye on
};

Emulation probeEmulation();

}  // namespace panel
