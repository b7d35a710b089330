/*
 * Shows a help text from the plugin's folder with a flashing instruction put in at a marker. The
 * opener hands the instruction over as textoinfo, and infobox keeps it until the layout is
 * finished. Then actualiza reads the file for the GUI's language, fills in the text and gives it
 * to the scrolling label, which the keys page through.
 */
#include "common/files.hpp"
#include "common/host/class.hpp"
#include "common/host/screen.hpp"
#include "common/host/services.hpp"
#include "names.hpp"
#include "places.hpp"
#include "screens/screens.hpp"
#include "skins.hpp"

namespace firmware {
namespace {

/// In `language` where there is such a file; empty when there is none at all.
std::string helpText(const std::string& language) {
    // For "de" the order is info_de.info, info_en.info, info_es.info, and the first that can be
    // read wins. Latin-1 has a character for every byte, so decoding can't fail on an odd one.
    for (const char* letters : {language.c_str(), "en", "es"}) {
        if (const auto bytes =
                files::read(std::string(places::kPlugin) + "info_" + letters + ".info", files::kFewLines))
            return text::rewrite(host::decode(*bytes, "latin-1"), {{"\r\n", "\n"}, {"\r", "\n"}});
    }
    return "";
}

/// The help text, with this receiver's own flashing instruction put in.
struct Help : host::Screen {
    using Screen::Screen;

    host::Attr<std::string> infobox{self, "infobox"};  ///< the instruction
    host::ScrollLabel ayuda{self, "ayuda"};            ///< the text
    host::ActionMap setupActions{self, "setupActions"};

    void init(py::handle owner, const std::string& textoinfo) {
        initScreen(owner);
        ayuda.create();
        infobox = textoinfo;
        setupActions.create({"SetupActions", "ColorActions", "DirectionActions"},
                            {{"red", "salir"},
                             {"green", "salir"},
                             {"yellow", "salir"},
                             {"blue", "salir"},
                             {"ok", "salir"},
                             {"cancel", "salir"},
                             {"save", "salir"},
                             {"up", "key_up"},
                             {"left", "key_up"},
                             {"down", "key_down"},
                             {"right", "key_down"}},
                            -2);
        onLayoutFinish("actualiza");
    }

    /// Shows the text.
    void actualiza() {
        // The marker is replaced together with its punctuation: an instruction "Foo" goes in as ":
        // Foo", and an empty one gives way to general advice in brackets.
        const auto instruction =
            infobox.get().empty() ? "(" + _("Follow the manufacturer's instructions for your receiver") + ")"
                                  : ": " + *infobox;
        const auto help = text::replaceAll(helpText(plugin::glenguaje), "[#prt#]", instruction);
        // This runs after the instruction is in, so a /media/hdd within the instruction gains the
        // second mount point too.
        ayuda.setText(text::replaceAll(help, "/media/hdd", "/media/hdd | /media/mmcblk0p1"));
    }

    void key_up() { ayuda.pageUp(); }
    void key_down() { ayuda.pageDown(); }

    /// Leaves.
    void salir() { close(); }
};

}  // namespace

void defineHelp(host::Module& module) {
    // The title is translated once, when the class is defined, and goes into the skin, whereas the
    // help text is chosen anew for each screen.
    const auto title = _("Quorvi updates wizard") + " - " + _("Help");
    host::Class<Help>(module, "vyxNewFirmsAyuda", {host::Screen::base()})
        .set("skin", skinWithPictures(skins::help_fhd, skins::help_hd, title))
        .init(&Help::init, "session"_a, "textoinfo"_a = "")
        .def("actualiza", &Help::actualiza)
        .def("key_up", &Help::key_up)
        .def("key_down", &Help::key_down)
        .def("salir", &Help::salir);
}

}  // namespace firmware
