#pragma once

#include "common/host/python.hpp"

/// Work that the GUI and its interpreter do on a module's behalf.
namespace host {

/// `callback` later gets whether the network came up again.
void restartNetwork(py::handle callback);

/// Runs a shell command line in the background; `callback` later gets its output, its exit status and a third
/// value. The console that is returned must be kept until then.
[[nodiscard]] py::object runInConsole(std::string_view line, py::handle callback);

/// UTF-8 for `bytes` in one of the interpreter's encodings; the same bytes when they don't fit it.
std::string decode(std::string_view bytes, const char* encoding);

}  // namespace host
