#include "common/host/text_functions.hpp"

#include "common/text.hpp"

namespace host {
namespace {

std::string devStrTm(py::handle cadena, py::handle inicio, py::handle fin) {
    return attemptOr("", [&] {
        for (const auto argument : {cadena, inicio, fin}) {
            if (!py::isinstance<py::str>(argument))
                return std::string();
        }
        return std::string(text::between(textOf(cadena), textOf(inicio), textOf(fin)));
    });
}

std::string Humanizer(py::handle size, Flag mostrarbytes) {
    auto exact = textOf(size) + " bytes";
    if (size < py::int_(1024))
        return exact;
    const auto scaled = text::scaledSize(size.cast<double>());
    return mostrarbytes ? scaled + " (" + exact + ")" : scaled;
}

}  // namespace

void defineDevStrTm(Module& module) {
    module.def("devStrTm", devStrTm, "cadena"_a, "inicio"_a, "fin"_a);
}

void defineHumanizer(Module& module) {
    module.def("Humanizer", Humanizer, "size"_a, "mostrarbytes"_a = false);
}

}  // namespace host
