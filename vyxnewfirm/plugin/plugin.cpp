// The firmware manager: backs the receiver up and prepares a new image, and after the flash restores the
// backup.

#include "backup/vocabulary.hpp"
#include "common/host/catalogue.hpp"
#include "common/host/receiver.hpp"
#include "functions/functions.hpp"
#include "names.hpp"
#include "places.hpp"
#include "screens/screens.hpp"

namespace firmware {
namespace {

// Puts the names of the GUI's Python modules into this module. It has to run before the state and
// the options are made, since those call getBoxType, ConfigYesNo and ConfigBoolean.
void bindHost(host::Module& module) {
    module.bind({
        {"Plugins.Plugin", {"PluginDescriptor"}},
        {"Components.config",
         {"config", "getConfigListEntry", "ConfigSelection", "ConfigYesNo", "ConfigSubsection", "ConfigText",
          "ConfigBoolean", "configfile"}},
        {"Components.ConfigList", {"ConfigListScreen"}},
        {"Screens.MessageBox", {"MessageBox"}},
        {"Components.Language", {"language"}},
        {"Tools.Directories",
         {"resolveFilename", "SCOPE_PLUGINS", "SCOPE_LANGUAGE", "SCOPE_CONFIG", "fileExists"}},
        {"enigma", {"eTimer"}},
        {"Plugins.Extensions.tarvoMenu.plugin", {"esHD"}},
        {"Components.MenuList", {"MenuList"}},
        {"Components.Harddisk", {"harddiskmanager"}},
        {"boxbranding", {"getBoxType", "getImageVersion", "getImageBuild"}},
        {"Components.SelectionList", {"SelectionList"}},
        {"Components.ProgressBar", {"ProgressBar"}},
        {"Components.Opkg", {"OpkgComponent"}},
        {"Components.Network", {"iNetwork"}},
        {"Components.Console", {"Console"}},
        {"Screens.Screen", {"Screen"}},
        {"Components.Pixmap", {"Pixmap"}},
        {"Tools.LoadPixmap", {"LoadPixmap"}},
        {"Components.ActionMap", {"ActionMap"}},
        {"Components.Button", {"Button"}},
        {"Components.Label", {"Label"}},
        {"Components.ScrollLabel", {"ScrollLabel"}},
        {"Plugins.Extensions.tarvoMenu.hardinfo", {"tipoModelo"}},
    });
}

void createState(const host::Language& language) {
    plugin::lang = language.code;
    plugin::lenguaje = language.letters;
    plugin::glenguaje = language.letters;
    plugin::excluidosFW = "7.2.001";
    plugin::useDevice(places::kHardDisk);
    // The box type is part of the name, so that backups of different models can share a folder:
    // for a type "abc" it is quorvibackup_abc.tar.gz.
    plugin::backupfile = "quorvibackup_" + plugin::getBoxType() + ".tar.gz";
    plugin::selectdevice = false;
    plugin::selusbs = py::none();
    plugin::rutascopia = std::vector<std::string>(backup::kGroups.begin(), backup::kGroups.end());
    plugin::protegidos = std::string(backup::kProtectedNames);
}

void createOptions(host::Module& module) {
    const auto yesNo = host::global("ConfigYesNo");
    // The default is the reverse of forStaff: copychannels starts as yes, copyplugins as no. The
    // options live in the module and not in the configuration tree.
    for (const auto& option : plugin::kBackupOptions)
        module.attr(option.name) = yesNo("default"_a = !option.forStaff);

    // These two do hang in the configuration tree, where a value from the settings file takes the
    // place of the default.
    const auto misc = host::setting("misc");
    misc.attr("vyxnewfirms_skin_default") = yesNo("default"_a = true);
    // With no saved value the flag reads as true, so a settings file without that line counts as a
    // first run.
    misc.attr("firstrun") = host::global("ConfigBoolean")("default"_a = true);
}

// The order matters. The bound names come first, then the catalogue, whose language the state
// takes over, then the options. The screens come after the catalogue, because defineHelp already
// translates its title while it defines the class.
void setUp(host::Module& module) {
    bindHost(module);
    createState(host::useCatalogue(module, "vyxNewFirms", "Extensions/vyxNewFirms/locale/"));
    createOptions(module);

    defineBackupFunctions(module);
    defineCommandFunctions(module);
    defineFactFunctions(module);
    defineImageFunctions(module);
    defineStorageFunctions(module);
    defineEntryPoints(module);

    defineHelp(module);
    defineDevicePicker(module);
    defineManager(module);
    defineRestoreWizard(module);
}

}  // namespace
}  // namespace firmware

QUORVI_MODULE(plugin, firmware::setUp)
