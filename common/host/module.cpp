#include "common/host/module.hpp"

#include <array>
#include <system_error>

namespace host {
namespace {

// Each shared object has its own copy of this library, and so of these.
void (*setUpModule)(Module&) = nullptr;
PyObject* loadedModule = nullptr;  // owned, and never released at exit: the interpreter is gone by then

void raiseAsOsError(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const std::system_error& error) {
        PyErr_SetObject(PyExc_OSError, py::make_tuple(error.code().value(), shown(error.what())).ptr());
    }
}

int execute(PyObject* object) {
    Py_XSETREF(loadedModule, Py_NewRef(object));
    try {
        [[maybe_unused]] static const bool once =
            (py::register_local_exception_translator(raiseAsOsError), true);
        Module module(object);
        setUpModule(module);
        return 0;
    } catch (py::error_already_set& error) {
        error.restore();
    } catch (const std::exception& error) {
        PyErr_SetString(PyExc_ImportError, error.what());
    }
    return -1;
}

}  // namespace

py::handle thisModule() {
    return loadedModule;
}

py::object global(const char* name) {
    return thisModule().attr(name);
}

void Module::bind(std::initializer_list<Import> imports) {
    for (const auto& [module, names] : imports) {
        for (const char* name : names)
            attr(name) = from(module, name);
    }
}

// Multi-phase initialisation: the module knows its full name while it is set up, and an import that failed
// can be tried again from a clean slate.
PyObject* define(const char* name, void (*setUp)(Module&)) {
    static std::array<PyModuleDef_Slot, 2> slots{{{Py_mod_exec, reinterpret_cast<void*>(execute)}, {}}};
    static PyModuleDef definition{.m_base = PyModuleDef_HEAD_INIT, .m_name = name, .m_slots = slots.data()};
    setUpModule = setUp;
    return PyModuleDef_Init(&definition);
}

}  // namespace host
