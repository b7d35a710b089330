#pragma once

#include <memory>

#include "common/host/python.hpp"

namespace weather {

/// Hands a C++ object to the interpreter, which can only hold it and pass it on.
template <class Object>
py::capsule wrap(Object object, const char* name) {
    auto owner = std::make_unique<Object>(std::move(object));
    py::capsule capsule(owner.get(), name, [](PyObject* self) {
        delete static_cast<Object*>(PyCapsule_GetPointer(self, PyCapsule_GetName(self)));
    });
    std::ignore = owner.release();
    return capsule;
}

/// What was wrapped under that name; null for any other Python object.
template <class Object>
Object* unwrap(py::handle capsule, const char* name) {
    if (PyCapsule_IsValid(capsule.ptr(), name) == 0)
        return nullptr;
    return static_cast<Object*>(PyCapsule_GetPointer(capsule.ptr(), name));
}

}  // namespace weather
