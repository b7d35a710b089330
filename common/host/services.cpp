#include "common/host/services.hpp"

namespace host {

void restartNetwork(py::handle callback) {
    from("Components.Network", "iNetwork").attr("restartNetwork")("callback"_a = callback);
}

py::object runInConsole(std::string_view line, py::handle callback) {
    py::object console = from("Components.Console", "Console")();
    console.attr("ePopen")(line, callback);
    return console;
}

std::string decode(std::string_view bytes, const char* encoding) {
    return attemptOr(std::string(bytes),
                     [&] { return textOf(py::bytes(bytes.data(), bytes.size()).attr("decode")(encoding)); });
}

}  // namespace host
