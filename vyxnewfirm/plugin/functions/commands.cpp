// The runners of shell command lines.

#include "common/translation.hpp"
#include "functions/functions.hpp"
#include "shell/digest.hpp"
#include "shell/line.hpp"
#include "shell/tools.hpp"

namespace firmware {
namespace {

using LogName = std::optional<std::string>;  ///< of a file in /tmp

std::string cargaosinfo(std::string_view orden, host::Flag nulo, const LogName& guardarlog,
                        host::Flag corto) {
    const auto output = "/tmp/" + guardarlog.value_or("tempcopy");
    // The first redirection opens this new file, not what a link at the path would lead to. Where no new
    // file can be made, nothing runs: the output would go through whatever lies there.
    if (files::createAnew(output)) {
        const char* redirection = " >";
        for (const auto command : shell::commands(orden)) {
            shell::failureOf(process::shell(std::string(command) + redirection + process::quote(output)));
            redirection = " >>";
        }
    }

    auto digest = shell::digest(output, corto);
    if (!guardarlog)
        files::remove(output);
    if (digest)
        return std::move(*digest);
    return nulo ? "" : _("Error");
}

std::optional<std::string> cargaosinfo2(const std::string& orden, const LogName& guardarlog) {
    const auto failure = shell::failureOf(process::shell(orden));
    if (guardarlog) {
        const auto outcome = failure ? "error 101 " + orden + ": " + *failure : "0";
        files::appendOrRecreate("/tmp/" + *guardarlog, "\n** " + orden + " **\n" + outcome + "\n");
    }
    return failure ? std::nullopt : std::optional<std::string>("OK");
}

}  // namespace

void defineCommandFunctions(host::Module& module) {
    module.def("ulineas", shell::lastLines, "deque"_a)
        .def("cargaosinfo", cargaosinfo, "orden"_a, "nulo"_a = false, "guardarlog"_a = py::none(),
             "corto"_a = false)
        .def("cargaosinfo2", cargaosinfo2, "orden"_a, "guardarlog"_a = py::none());
}

}  // namespace firmware
