// Sizes, dates, the network address and the image's version, as the screens show them.

#include <algorithm>

#include "common/host/text_functions.hpp"
#include "common/text.hpp"
#include "functions/functions.hpp"
#include "names.hpp"
#include "shell/tools.hpp"

namespace firmware {
namespace {

constexpr char kUnknown[] = "NA";

/// A broken-down local time as "Tuesday, 05-March-2024 14:07", or shortened, "Tue. 05-Mar.-2024 14:07".
std::string formateafecha(const py::object& lafecha, host::Flag sicorta, const std::string& sepa) {
    const auto moment = lafecha.is_none() ? host::from("time", "localtime")() : lafecha;
    const auto field = [&](const char* form) {
        return host::textOf(host::from("time", "strftime")(form, moment));
    };
    const auto name = [&](const char* form) {
        auto word = field(form);
        if (sicorta)
            word = std::string(text::head(word, 3)) + ".";
        return _(word);
    };
    return name("%A") + (sicorta ? " " : ", ") + field("%d") + sepa + name("%B") + sepa + field("%Y %H:%M");
}

std::string getfecha(const std::string& ruta, host::Flag corta) {
    const auto facts = files::status(ruta);
    return facts ? formateafecha(host::from("time", "localtime")(facts->modified), corta, "-") : "";
}

std::string gettam(const std::string& ruta) {
    const auto facts = files::status(ruta);
    return facts ? text::byteSize(facts->size) : kUnknown;
}

/// Only asks the kernel for the route: nothing is sent.
std::string getInfoNet() {
    const auto [route, status, cut] = shell::outputOf({"ip", "route", "get", "1.2.3.4"});
    const auto words = text::words(route);
    const auto source = std::ranges::find(words, "src");
    if (status != 0 || cut || text::printable(route) != route || words.end() - source < 2)
        return kUnknown;
    return std::string(source[1]);
}

std::string getsoversion() {
    return host::attemptOr(kUnknown, [] {
        const auto version = plugin::getImageVersion();
        return version + "." + plugin::getImageBuild();
    });
}

}  // namespace

void defineFactFunctions(host::Module& module) {
    host::defineDevStrTm(module);
    host::defineHumanizer(module);
    module.def("formateafecha", formateafecha, "lafecha"_a = py::none(), "sicorta"_a = false, "sepa"_a = "-")
        .def("getfecha", getfecha, "ruta"_a, "corta"_a = false)
        .def("gettam", gettam, "ruta"_a)
        .def("getInfoNet", getInfoNet)
        .def("getsoversion", getsoversion);
}

}  // namespace firmware
