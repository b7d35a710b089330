#include "common/host/python.hpp"

namespace host {
namespace {

template <class Type>
Type adopt(PyObject* reference) {
    if (reference == nullptr)
        throw py::error_already_set();
    return py::reinterpret_steal<Type>(reference);
}

std::string bytesOf(py::handle bytes) {
    return {PyBytes_AS_STRING(bytes.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.ptr()))};
}

}  // namespace

bool truthy(py::handle object) {
    const int truth = PyObject_IsTrue(object.ptr());
    if (truth < 0)
        throw py::error_already_set();
    return truth != 0;
}

py::str toPython(std::string_view text) {
    return adopt<py::str>(PyUnicode_DecodeUTF8(text.data(), std::ssize(text), "surrogateescape"));
}

py::str shown(std::string_view text) {
    return adopt<py::str>(PyUnicode_DecodeUTF8(text.data(), std::ssize(text), "replace"));
}

std::optional<std::string> fromPython(py::handle object) {
    if (py::isinstance<py::bytes>(object))
        return bytesOf(object);
    if (py::isinstance<py::str>(object))
        return bytesOf(
            adopt<py::object>(PyUnicode_AsEncodedString(object.ptr(), "utf-8", "surrogateescape")));
    return std::nullopt;
}

py::object from(const char* module, const char* name) {
    // Nearly always loaded already, and then the import machinery is most of the cost.
    PyObject* const loaded = PyDict_GetItemString(PyImport_GetModuleDict(), module);
    const auto source = loaded != nullptr && loaded != Py_None ? py::reinterpret_borrow<py::object>(loaded)
                                                               : py::module_::import(module);
    if (PyObject* const found = PyObject_GetAttrString(source.ptr(), name))
        return adopt<py::object>(found);
    PyErr_Format(PyExc_ImportError, "cannot import name '%s' from '%s'", name, module);
    throw py::error_already_set();
}

std::string textOf(py::handle object) {
    return py::str(object).cast<std::string>();
}

std::string upper(std::string_view text) {
    return textOf(toPython(text).attr("upper")());
}

std::string lower(std::string_view text) {
    return textOf(toPython(text).attr("lower")());
}

}  // namespace host
