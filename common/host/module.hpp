#pragma once

#include <initializer_list>

#include "common/host/attr.hpp"

namespace host {

/// Names that a module takes from another when it is loaded.
struct Import {
    const char* module;
    std::initializer_list<const char*> names;
};

/// The module being set up.
class Module : public py::module_ {
public:
    explicit Module(py::handle module) : py::module_(module, borrowed_t{}) {}

    /// Makes the names attributes of the module. A receiver that lacks one fails the import, not a key press.
    void bind(std::initializer_list<Import> imports);
};

/// An attribute of this module: one of its classes or functions, or a name that it bound.
py::object global(const char* name);

/// What the init function returns; `setUp` runs at each import.
PyObject* define(const char* name, void (*setUp)(Module&));

}  // namespace host

/// The module's only exported symbol.
#define QUORVI_MODULE(name, setUp)                         \
    extern "C" PYBIND11_EXPORT PyObject* PyInit_##name() { \
        return host::define(#name, setUp);                 \
    }
