// The plugin-install wizard: refreshes the package index, then hands over to the sibling package's installer.

#include "common/host/class.hpp"
#include "common/host/packages.hpp"
#include "common/host/receiver.hpp"
#include "common/host/wizard.hpp"
#include "common/translation.hpp"
#include "skins.hpp"

namespace {

/// Shows a wait text for as long as the package index is being refreshed. No key closes it.
struct Updater : host::Screen {
    using Screen::Screen;

    host::StaticText statusbar{self, "statusbar"};
    host::Packages ipkg{self, "ipkg"};

    void init(py::handle owner, std::string_view info) {
        initScreen(owner);
        statusbar.create(info);
        ipkg.create("ipkgCallback");
        ipkg.updateIndex();
    }

    /// Errors are ignored: the installer is still of use with the old index.
    void ipkgCallback(py::handle event, py::handle /*param*/) {
        if (host::Packages::classify(event) == host::Packages::Event::Done)
            close();
    }
};

/// Runs the sibling package's step file, which calls `updateopkg` and waits for `Finished`.
struct PluginWizard : host::Wizard {
    using Wizard::Wizard;

    host::Attr<std::string> skinName{self, "skinName"};
    host::Attr<std::string> title{self, "title"};
    host::Pixmap wizard{self, "wizard"};

    void init(const py::object& owner, py::handle /*interface*/) {
        xmlfile = host::pluginsFolder() + "Extensions/QuorviPlug/QuorviPlugWizard.xml";
        initWizard(owner);
        skinName = "StartWizard";
        title = _("Welcome...");
        session = owner;
        wizard.create();
    }

    void updateopkg() {
        openThen("opkgFinished", host::global("InstallopkgUpdater"),
                 _("Please wait while we update the opkg database..."));
    }

    /// The installer is imported only now, because its module imports this one.
    void opkgFinished() {
        openThen("Finished", host::from("Plugins.Extensions.QuorviPlug.plugin", "QuorviPlug"), true);
    }

    void Finished() { resumeAt("end"); }

    /// The wizard may be run again at any time, so there is nothing to remember.
    void markDone() {}

    void back() { stepBack(); }
};

void setUp(host::Module& module) {
    module.bind({
        {"Plugins.Extensions.QuorviPlug.__init__", {"_"}},
        {"Screens.WizardLanguage", {"WizardLanguage"}},
        {"Screens.HelpMenu", {"ShowRemoteControl"}},
        {"Screens.Screen", {"Screen"}},
        {"Components.Pixmap", {"Pixmap"}},
        {"Components.Sources.StaticText", {"StaticText"}},
        {"Components.Opkg", {"OpkgComponent"}},
        {"Tools.Directories", {"resolveFilename", "SCOPE_PLUGINS"}},
    });

    host::Class<PluginWizard>(module, "QuorviPlugWizard",
                              {host::Wizard::base(), host::Wizard::remoteControlBase()})
        .init(&PluginWizard::init, "session"_a, "interface"_a = py::none())
        .def("updateopkg", &PluginWizard::updateopkg)
        .def("opkgFinished", &PluginWizard::opkgFinished)
        .def("Finished", &PluginWizard::Finished)
        .def("markDone", &PluginWizard::markDone)
        .def("back", &PluginWizard::back);

    host::Class<Updater>(module, "InstallopkgUpdater", {host::Screen::base()})
        .set("skin", skins::updater)
        .init(&Updater::init, "session"_a, "info"_a)
        .def("ipkgCallback", &Updater::ipkgCallback, "event"_a = py::none(), "param"_a = py::none());
}

}  // namespace

QUORVI_MODULE(QuorviPlugWizard, setUp)
