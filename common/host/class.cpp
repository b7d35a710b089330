#include "common/host/class.hpp"

namespace host {

py::object makeClass(Module& module, const char* name, std::initializer_list<py::handle> bases) {
    py::list parents;
    for (const auto base : bases)
        parents.append(base);

    // Calling `type` finds the most derived metaclass of the bases by itself.
    const py::handle metaclass(reinterpret_cast<PyObject*>(&PyType_Type));
    py::object type = metaclass(name, py::tuple(parents), py::dict("__module__"_a = module.attr("__name__")));
    module.attr(name) = type;
    return type;
}

}  // namespace host
