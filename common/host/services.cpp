#include "common/host/services.hpp"

namespace host {

std::vector<Mount> mounts() {
    std::vector<Mount> found;
    const auto manager = from("Components.Harddisk", "harddiskmanager");
    for (const auto partition : manager.attr("getMountedPartitions")()) {
        found.push_back({.point = textOf(partition.attr("mountpoint")),
                         .description = textOf(partition.attr("description")),
                         .hasDevice = textOf(partition.attr("device")) != "None"});
    }
    return found;
}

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
