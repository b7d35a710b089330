// Firmware images on the stick, and where each model wants them.

#include <fmt/format.h>

#include <stdexcept>

#include "common/files.hpp"
#include "common/host/services.hpp"
#include "functions/functions.hpp"
#include "image/model_folder.hpp"
#include "image/models.hpp"
#include "image/zip.hpp"
#include "places.hpp"

namespace firmware {
namespace {

py::object getzips(const std::optional<std::string>& ruta) {
    const auto paths = zip::imagesIn(ruta.value_or(""));
    return paths.empty() ? py::none() : py::cast(paths);
}

/// Why a zip whose listing is cut can't be checked.
std::string uncheckable(const std::string& zip) {
    return zip + " lists more members than can be checked";
}

/// The zip's files as (size, name), and the folder of the first.
py::tuple devzip(const std::string& ruta) {
    if (!files::exists(ruta))
        return py::make_tuple(py::none(), py::none());
    const auto [members, cut] = zip::list(ruta);
    if (cut)  // its first members would pass for all of them
        throw std::length_error(uncheckable(ruta));
    py::list entries;
    for (const auto& member : members)
        entries.append(py::make_tuple(member.size, member.name));
    return py::make_tuple(entries, members.empty() ? py::none() : py::cast(members.front().folder));
}

/// Whether one of those files lies in the folder `ruta` with its size.
bool ziparchivook(py::handle elemento, const std::string& ruta) {
    return host::attemptOr(false, [&] {
        const auto [size, name] = elemento.cast<std::pair<std::int64_t, std::string>>();
        return zip::hasSize(ruta + name, size);
    });
}

bool verificaDes(const std::string& archivo, const std::string& rutainstall) {
    if (!files::exists(archivo))
        return true;
    const auto [members, cut] = zip::list(archivo);
    const auto missing = cut ? std::nullopt : zip::firstMissing(members, rutainstall);
    if (cut || missing) {
        const auto report = cut ? fmt::format("{} :: {}\n", rutainstall, uncheckable(archivo))
                                : fmt::format("{} :: {} :: {}-{}\n", rutainstall, missing->folder,
                                              missing->name, missing->size);
        files::replace(places::kUnpackReport, report, files::Links::Refuse);
    }
    return !cut && !missing;
}

py::tuple infoboxnum(py::handle xnumero) {
    const auto table =
        files::read(std::string(places::kPlugin) + "configbox.conf", files::kDocument).value_or("");
    const auto model = models::find(host::decode(table, "cp1252"), host::textOf(xnumero));
    return py::make_tuple(model.folder, model.instruction);
}

}  // namespace

void defineImageFunctions(host::Module& module) {
    module.def("getzips", getzips, "ruta"_a)
        .def("devzip", devzip, "ruta"_a)
        .def("ziparchivook", ziparchivook, "elemento"_a, "ruta"_a)
        .def("verificaDes", verificaDes, "archivo"_a, "rutainstall"_a)
        .def("usbImageVersion", model_folder::version, "rutausb"_a)
        .def("infoboxnum", infoboxnum, "xnumero"_a);
}

}  // namespace firmware
