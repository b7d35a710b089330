// What goes into the backup.

#include "backup/add_ons.hpp"
#include "backup/command.hpp"
#include "backup/vocabulary.hpp"
#include "common/files.hpp"
#include "common/host/receiver.hpp"
#include "common/text.hpp"
#include "functions/functions.hpp"
#include "names.hpp"
#include "places.hpp"
#include "shell/line.hpp"

namespace firmware {
namespace {

bool rutavalida(std::string_view cuala) {
    const auto excluded = backup::normalised(host::lower(backup::imageAddOns(*plugin::protegidos)));
    return !cuala.empty() && !text::contains(excluded, "," + host::lower(cuala) + ",");
}

std::string devcarpetas(std::string_view laruta, py::handle /*elret*/) {
    std::string words;
    for (const auto piece : text::split(laruta, ",")) {
        const std::string root(piece);
        for (const auto& name : backup::addOnFolders(root)) {
            if (plugin::rutavalida(backup::normalised(host::lower(name))))
                words += " " + shell::literal(root + name);
        }
    }
    return words;
}

/// Not every image has these.
void askForCaches(backup::Wishes& wishes) {
    host::attempt(
        [&] { wishes.epgCache = host::textOf(host::setting("misc.epgcache_filename").attr("getValue")()); });
    host::attempt([&] {
        for (const auto folder : host::from("Components.Renderer.Picon", "searchPaths"))
            wishes.piconFolders.push_back(host::textOf(folder));
    });
}

std::string procesacopia(const std::string& archivo) {
    backup::Wishes wishes{.groups = plugin::rutascopia,
                          .channels = plugin::copychannels.isOn(),
                          .pictures = plugin::copyfiles.isOn(),
                          .cams = plugin::copycam.isOn(),
                          .settings = plugin::copysettings.isOn(),
                          .addOns = plugin::copyplugins.isOn(),
                          .extraPaths = plugin::copyxml.isOn()};
    if (wishes.pictures)
        askForCaches(wishes);
    if (wishes.addOns && files::exists(places::kExtraPaths))
        wishes.addOnWords = plugin::devcarpetas(wishes.groups.at(backup::kAddOnRoots));
    return backup::prepareCommand(archivo, wishes);
}

}  // namespace

void defineBackupFunctions(host::Module& module) {
    module.def("slash", shell::pattern, "laruta"_a)
        .def("limpiaruta", backup::normalised, "cuala"_a)
        .def("rutavalida", rutavalida, "cuala"_a)
        .def("devcarpetas", devcarpetas, "laruta"_a, "elret"_a = "")
        .def("procesacopia", procesacopia, "archivo"_a);
}

}  // namespace firmware
