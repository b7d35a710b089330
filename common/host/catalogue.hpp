#pragma once

#include "common/host/module.hpp"
#include "common/translation.hpp"

namespace host {

struct Language {
    std::string code;     ///< "es_ES"
    std::string letters;  ///< "es"
};

/// Points the process's message catalogues at the GUI's language, binds `domain` to the folder `locale` under
/// the plugins folder, and gives the module its function `_`, which falls back to the GUI's own catalogue.
Language useCatalogue(Module& module, const char* domain, std::string_view locale);

}  // namespace host
