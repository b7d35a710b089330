// The Advanced Information Panel: eleven pages about the receiver, opened from the "information" menu.

#include "common/host/catalogue.hpp"
#include "common/host/class.hpp"
#include "common/host/menu_plugin.hpp"
#include "common/host/receiver.hpp"
#include "functions.hpp"
#include "pages/frontend.hpp"
#include "screens/browser.hpp"
#include "screens/launcher.hpp"
#include "screens/rows.hpp"
#include "skins.hpp"
#include "state.hpp"

namespace panel {
namespace {

void bindHost(host::Module& module) {
    module.bind({
        {"Components.About", {"about"}},
        {"Components.ActionMap", {"ActionMap"}},
        {"Components.Harddisk", {"harddiskmanager"}},
        {"Components.Label", {"Label"}},
        {"Components.Language", {"language"}},
        {"Components.MenuList", {"MenuList"}},
        {"Components.MultiContent",
         {"MultiContentEntryText", "MultiContentEntryPixmapAlphaTest", "MultiContentEntryPixmapAlphaBlend"}},
        {"Components.NimManager", {"nimmanager"}},
        {"Components.Pixmap", {"Pixmap", "MovingPixmap"}},
        {"Components.ScrollLabel", {"ScrollLabel"}},
        {"Components.SystemInfo", {"BoxInfo"}},
        {"Components.config", {"config"}},
        {host::menu::kModule, {"esHD", "fhd", "fontHD"}},
        {"Plugins.Extensions.tarvoMenu.sbar", {"quorviSB"}},
        {"Plugins.Plugin", {"PluginDescriptor"}},
        {"RecordTimer", {"AFTEREVENT"}},
        {"Screens.ChoiceBox", {"ChoiceBox"}},
        {"Screens.MessageBox", {"MessageBox"}},
        {"Screens.Screen", {"Screen"}},
        {"Screens.Standby", {"TryQuitMainloop"}},
        {"ServiceReference", {"ServiceReference"}},
        {"Tools.Directories",
         {"fileExists", "resolveFilename", "SCOPE_PLUGINS", "SCOPE_LANGUAGE", "SCOPE_SKIN"}},
        {"Tools.FuzzyDate", {"FuzzyTime"}},
        {"Tools.HardwareInfo", {"HardwareInfo"}},
        {"Tools.LoadPixmap", {"LoadPixmap"}},
        {"boxbranding",
         {"getImageVersion", "getImageBuild", "getMachineBrand", "getMachineName", "getMachineBuild",
          "getDriverDate", "getImageDistro", "getOEVersion"}},
        {"enigma",
         {"eTimer", "eListboxPythonMultiContent", "getDesktop", "eServiceCenter", "gFont",
          "eServiceReference", "iServiceInformation", "BT_SCALE", "BT_KEEP_ASPECT_RATIO", "RT_HALIGN_RIGHT",
          "RT_HALIGN_LEFT", "RT_HALIGN_CENTER", "getBestPlayableServiceReference"}},
        {"os", {"environ", "path"}},
        {"time", {"time"}},
    });
    for (const char* name : {"NavigationInstance", "gettext", "os"})
        module.attr(name) = py::module_::import(name);

    const auto bindFrontProcessor = [&](const char* source) {
        return host::attempt([&] { module.bind({{source, {"getFPVersion"}}}); });
    };
    errordream = !bindFrontProcessor("Tools.DreamboxHardware");
    if (errordream)
        bindFrontProcessor("Tools.StbHardware");
}

void createState(host::Module& module) {
    const auto language =
        host::useCatalogue(module, "InfoKro", "Extensions/tarvoMenu/zelPlugins/InfoKro/locale/");
    lang = language.code;
    lenguaje = language.letters;
    filename = "";
    carpetaimg = "/usr/lib/enigma2/python/Plugins/Extensions/tarvoMenu/zelPlugins/InfoKro/res/";

    std::vector<MenuEntry> entries;
    entries.reserve(kSections.size());
    for (const auto& [title, description, page] : kSections)
        entries.emplace_back(_(title), _(description), page);
    listamenu = entries;

    module.attr("TYPE_TEXT") = RowKind::Text;
    module.attr("TYPE_VALUE_HEX") = RowKind::Hexadecimal;
    module.attr("TYPE_VALUE_DEC") = RowKind::Decimal;
    module.attr("TYPE_VALUE_HEX_DEC") = RowKind::HexadecimalAndDecimal;
    module.attr("TYPE_SLIDER") = RowKind::Slider;
    module.attr("TYPE_VALUE_ORBIT_DEC") = RowKind::OrbitalPosition;
}

void defineLists(host::Module& module) {
    const auto define = [&](const char* name, auto init) {
        host::Class<ListClass>(module, name, {ListClass::base()})
            .init(init, "list"_a, "enableWrapAround"_a = false);
    };
    define("IniciaSelListLista", &ListClass::initProcessRows);
    define("IniciaSelListInfo", &ListClass::initInfoRows);
    define("IniciaSelList", &ListClass::initSections);
}

std::string skin(std::string_view fullHd, std::string_view hd) {
    return host::chooseSkin(fullHd, hd, {windowTitle(), _("Wait...")});
}

void defineBrowser(host::Module& module) {
    host::Class<Browser>(module, "infoKroTexto", {host::Screen::base()})
        .set("skin", skin(skins::browser_fhd, skins::browser_hd))
        .init(&Browser::init, "session"_a, "inicio"_a = Page::Tuning, "servicio"_a = py::none())
        .def("key_up", &Browser::key_up)
        .def("key_down", &Browser::key_down)
        .def("key_left", &Browser::key_left)
        .def("key_right", &Browser::key_right)
        .def("key_left2", &Browser::key_left2)
        .def("key_right2", &Browser::key_right2)
        .def("key_re", &Browser::key_re)
        .def("key_info", &Browser::key_info)
        .def("exit", &Browser::exit)
        .def("cargar", &Browser::cargar)
        .def("key_ok", &Browser::key_ok)
        .def("inicializa", &Browser::inicializa)
        .def("actualizaScrolls", &Browser::actualizaScrolls)

        .def("buildList", &Browser::buildList)
        .def("accionlista", &Browser::accionlista)
        .def("accionlistaproc", &Browser::accionlistaproc)
        .def("infored", &Browser::infored)

        .def("readSatXml", &Browser::readSatXml)
        .def("getFEData", &Browser::getFEData, "frontendDataOrg"_a)
        .def("getOrbitalPosition", &Browser::getOrbitalPosition, "info"_a)
        .def("getServiceInfoValue", &Browser::getServiceInfoValue, "what"_a)
        .def("getListFromRef", &Browser::getListFromRef, "ref"_a)
        .def("getServiceNumber", &Browser::getServiceNumber, "name"_a, "ref"_a)

        .def("cargaacciones", &Browser::cargaacciones)
        .def("muestra", &Browser::muestra, "cual"_a, "texto"_a)
        .def("pontitulo", &Browser::pontitulo)

        .def("acc_red", &Browser::acc_red)
        .def("acc_green", &Browser::acc_green)
        .def("acc_yellow", &Browser::acc_yellow)
        .def("acc_blue", &Browser::acc_blue)
        .def("reiniciargui", &Browser::reiniciargui, "respuesta"_a)
        .def("reiniciar", &Browser::reiniciar, "respuesta"_a)
        .def("ejecutaMenu2", &Browser::ejecutaMenu2, "nombreid"_a)
        .def("MenuClosed", &Browser::MenuClosed, "dummy"_a)
        .def("ejecutaPlugin", &Browser::ejecutaPlugin, "nombre"_a)
        .def("ccamscript", &Browser::ccamscript, "answer"_a)

        .def("detengrab", &Browser::detengrab)
        .def("seleGrab", &Browser::seleGrab)
        .def("cbseleGrab", &Browser::cbseleGrab, "answer"_a)
        .def("stopRecordConfirmation", &Browser::stopRecordConfirmation, "confirmed"_a)
        .def("devcras", &Browser::devcras, "siultimo"_a = false)
        .def("cbborralogs", &Browser::cbborralogs, "answer"_a);
}

void defineLauncher(host::Module& module) {
    host::Class<Launcher>(module, "InfoKro", {host::Screen::base()})
        .set("skin", skin(skins::launcher_fhd, skins::launcher_hd))
        .init(&Launcher::init, "session"_a, "infoservice"_a = py::none())
        .def("cargapantalla", &Launcher::cargapantalla)
        .def("vueltapantalla", &Launcher::vueltapantalla, "respuesta"_a)
        .def("exit", &Launcher::exit);
}

/// The menu entry's action.
void iniciainfo(py::handle session, const py::kwargs& /*ignored*/) {
    session.attr("open")(host::global("InfoKro"));
}

py::list start_from_mainmenu(py::handle menu, const py::kwargs& /*ignored*/) {
    constexpr int kWeight = 1;
    py::list entries;
    if (menu.equal(py::str("information")))
        entries.append(
            py::make_tuple(_("Advanced Information Panel"), host::global("iniciainfo"), "InfoKro", kWeight));
    return entries;
}

py::list Plugins(const py::kwargs& /*ignored*/) {
    const auto descriptor = host::global("PluginDescriptor");
    return py::make_tuple(descriptor(
        "name"_a = _("Advanced Information Panel"), "description"_a = _("Quorvi Advanced Information Panel"),
        "where"_a = descriptor.attr("WHERE_MENU"), "fnc"_a = host::global("start_from_mainmenu")));
}

void setUp(host::Module& module) {
    bindHost(module);
    createState(module);
    defineFunctions(module);
    defineLists(module);
    defineBrowser(module);
    defineLauncher(module);
    module.def("start_from_mainmenu", start_from_mainmenu, "menuid"_a)
        .def("iniciainfo", iniciainfo, "session"_a)
        .def("Plugins", Plugins);
}

}  // namespace
}  // namespace panel

QUORVI_MODULE(plugin, panel::setUp)
