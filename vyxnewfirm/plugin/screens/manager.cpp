/*
 * Builds the wizard's screen, binds its keys and moves it from step to step. The key handlers
 * change `paso` and then call actualiza(), which draws whichever step `paso` names. The same
 * redraw sets plugin::verde, which decides whether green goes on or leaves. While `bloquear` is
 * set, green does nothing and leaving asks first. Two timers act without a key press: TimerTemp
 * starts the backup job and TimerRes the reboot. The ways out end in leave(), which stops the
 * backup timer before it closes the screen.
 */
#include "screens/manager.hpp"

#include "common/host/class.hpp"
#include "screens/screens.hpp"
#include "shell/tools.hpp"
#include "skins.hpp"

namespace firmware {
namespace {

using namespace std::chrono_literals;
using Kind = host::Message::Kind;
using Step = Manager::Step;

// On this box type init() sets `wetek`: the list of sources stays hidden, and green in the last
// step leaves instead of rebooting.
constexpr char kBackupOnlyBox[] = "wetekplay";
constexpr int kPressesForRestore = 3;
constexpr auto kRebootDelay = 9s;

/// The widgets of a step's tab. The first step's is always reached, and is part of the background.
struct Tab {
    Step step;
    std::string_view caption;
    const char* ahead;
    const char* reached;
    const char* picture;
};

constexpr std::array kTabs{
    Tab{Step::Options, N_("Options"), "txt2", "txt2b", "img2"},
    Tab{Step::Backup, N_("Build"), "txt3", "txt3b", "img3"},
    Tab{Step::Finish, N_("Finish"), "txt4", "txt4b", "img4"},
};

// Relies on the order of the enumerators, Failed 0 to Finish 4, and checks no bounds, so callers
// must not step past either end.
Step operator+(Step step, int count) {
    return static_cast<Step>(static_cast<int>(step) + count);
}

// Does nothing while the media path is missing; postDevice() tries again once a device has been
// picked.
void makeBackupFolder() {
    if (files::exists(plugin::mediapath))
        files::makeFolder(plugin::backuppath);
}

}  // namespace

void Manager::init(py::handle owner, py::handle /*args*/) {
    initScreen(owner);
    TimerRes.create("resetea");
    rebootBox = py::none();
    TimerTemp.create("creacopia");

    modelo = "[000]NA";
    tipomodelo = host::textOf(plugin::tipoModelo(false));
    numero = "000";
    for (const auto& text : {rutausb, infousb, infobox, textotxt})
        text = "";
    if (plugin::getRutaBk())
        makeBackupFolder();
    mediausb = plugin::SearchUSBcanidate();
    box = plugin::getBoxType();
    wetek = *box == kBackupOnlyBox;

    paso = Step::Source;
    pas = 1;
    automatic = false;
    bloquear = false;
    iniciado = false;
    warnings = py::list();
    lostFolder = "";
    wentOnWithout = py::list();
    disarmedForce = false;
    disarmedForceUpdate = false;

    createWidgets();
    // The first redraw waits until the screen is shown. The close hook stops the backup timer
    // however the screen goes down, so that the job can't start for a closed screen.
    onShow("iniciar");
    onClose("cancelBackup");
}

void Manager::createWidgets() {
    list = optionRows();
    // The rows must exist before the list widget, which is created from them.
    config.create(*list);
    ckfile.create();
    host::hide(config, ckfile);

    host::Label(self, "txt1").create(_("Home"));
    for (const auto& tab : kTabs) {
        host::Label(self, tab.ahead).create(_(tab.caption));
        host::Label(self, tab.reached).create(_(tab.caption));
        host::Pixmap(self, tab.picture).create();
    }
    showTabs(Step::Source);

    key_red.create(_("Cancel"));
    key_green.create(_("Continue"));
    key_yellow.create(_("Device"));
    key_blue.create(_("Help"));
    img_red.create();
    img_green.create();
    file.create(" ");
    texto.create(_("This tool makes it easy to install a new firmware keeping your settings."));

    host::ActionMap(self, "setupActions")
        .create({"SetupActions", "ColorActions", "InfobarTeletextActions"},
                {{"red", "atras"},
                 {"green", "avanza"},
                 {"cancel", "atras"},
                 {"yellow", "goDevice"},
                 {"startTeletext", "iniciax"},
                 {"blue", "verayuda"},
                 {"ok", "inicia"}},
                -2);
}

// With `reached` at Options (2), the Options tab gets its reached label and picture, while Backup
// (3) and Finish (4) keep the label for steps ahead.
void Manager::showTabs(Step reached) {
    for (const auto& tab : kTabs) {
        host::Widget(self, tab.ahead).setVisible(tab.step > reached);
        host::Widget(self, tab.reached).setVisible(tab.step <= reached);
        host::Widget(self, tab.picture).setVisible(tab.step <= reached);
    }
}

void Manager::iniciar() {
    // A later showing must not redraw: in the Backup step that would start the job over again.
    if (!iniciado)
        invoke("actualiza");
    iniciado = true;
}

void Manager::avanza() {
    if (bloquear)
        return;
    if (paso != Step::Finish) {
        // From Failed (0) this gives Source (1), which is how green starts the wizard again after
        // an error.
        paso = *paso + 1;
        // describeStorage() clears `verde` when there is no backup device to work with; green then
        // leaves the wizard.
        invoke(plugin::verde ? "actualiza" : "salir");
    } else if (wetek) {
        invoke("salir");
    } else if (source() == kOnline) {
        invoke("callOnline");
    } else {
        announceReboot();
    }
}

void Manager::announceReboot() {
    auto message = _("The system will be rebooted to flash image");
    if (!infousb.get().empty())
        message += "\n" + *infousb;
    // The box has no time-out: one that closed by itself would give this screen its keys back while the
    // reboot is still on its way, which takes a while after the command has returned.
    TimerRes.once(kRebootDelay);
    // Kept so that resetea() can close the box, which takes no keys itself, when the reboot fails.
    rebootBox = tell({.kind = Kind::Information, .text = message + "\n" + *infobox, .ignoresKeys = true});
}

void Manager::resetea() {
    if (!shell::failureOf({"reboot"}))
        return;
    // Only a reboot that can't start hands the keys back, so that the user may try again or leave.
    if (const host::Screen instruction(*rebootBox); !instruction.gone())
        instruction.close();
}

void Manager::atras() {
    // Backup (3) goes back to Options (2), and Options to Source (1). From the other steps red
    // leaves.
    if (paso == Step::Options || paso == Step::Backup) {
        paso = *paso + -1;
        invoke("actualiza");
    } else {
        invoke("salir");
    }
}

// The pending backup is tested first, since it needs a question whatever the step. In the last
// step the unpacked image still waits to be flashed, so leaving asks there too, except on a box
// that can just be backed up.
void Manager::salir() {
    if (bloquear) {
        tell({.kind = Kind::Question,
              .text = _("Backup operation is in progress. Cancel now?"),
              .title = _("Exit and Cancel")},
             "cancelar");
    } else if (paso != Step::Finish) {
        leave();
    } else if (wetek) {
        tell({.kind = Kind::Information, .text = _("Backup complete. Exiting..."), .timeout = 5s});
        leave();
    } else {
        tell({.kind = Kind::Question,
              .text = _("Do you want to proceed with the installation later and exit without updating?"),
              .title = _("Exit and flash later")},
             "cancelar");
    }
}

void Manager::cancelar(host::Flag respuesta) {
    if (respuesta)
        leave();
}

// The host closes the screen a turn later, and the job must not start in between.
void Manager::leave() {
    cancelBackup();
    close();
}

// Stops a job that is still waiting for its timer; one that has begun runs on to its end.
void Manager::cancelBackup() {
    TimerTemp.stop();
}

void Manager::inicia() {
    // Later steps work with the source that was picked from this stick's list, so the stick is not
    // looked up again there.
    if (paso != Step::Source)
        return;
    mediausb = plugin::SearchUSBcanidate();
    invoke("actualiza");
}

void Manager::iniciax() {
    // `pas` starts at 1 and goes 2, 3. The third press finds 3, opens the wizard, and 3 % 3 + 1
    // sets the count back to 1.
    if (pas == kPressesForRestore)
        open(host::global("FirstUpdate"));
    pas = pas % kPressesForRestore + 1;
}

void Manager::goDevice() {
    if (plugin::selectdevice)
        openThen("postDevice", host::global("getDevices"));
}

void Manager::postDevice(const std::string& mediapat) {
    // Must come before makeBackupFolder(), which works on the plugin's current paths.
    plugin::useDevice(mediapat);
    makeBackupFolder();
    invoke("actualiza");
}

void Manager::verayuda() {
    openThen("cb_dsat", host::global("vyxNewFirmsAyuda"), "textoinfo"_a = *infobox);
}

// The backup job may end while a dialog is closing, and the host then refuses to open another.
void Manager::showError(const std::string& message) {
    host::attempt([&] { tell({.kind = Kind::Error, .text = message}); });
}

void Manager::warnOnce(const std::string& message) {
    // Compared by the whole text, so two unreadable files get a warning apiece, while the same one
    // stays quiet on later redraws.
    if (warnings.get().contains(message))
        return;
    warnings.get().append(message);
    showError(message);
}

// Takes two texts because the log gets paths in their loggable() form while the screen shows them
// as they are. It sets the step but doesn't redraw; that is left to the caller.
void Manager::fail(const std::string& message, const std::string& logged) {
    showError(message);
    texto.setText(message);
    log().error(logged);
    paso = Step::Failed;
}

std::string Manager::source() {
    // None while listSources() is rebuilding the choices, and left so if that fails midway.
    const py::object selection = plugin::selusbs;
    return selection.is_none() ? "" : host::textOf(selection.attr("value"));
}

// Methods are named by string in the key map, the timers, the dialogs' answers and invoke(). Those
// names must match the ones defined here, so a renamed method has to be changed in both places.
void defineManager(host::Module& module) {
    host::Class<Manager>(module, "vyxNewFirms", {host::ConfigList::screenBase(), host::Screen::base()})
        .set("skin", skinWithPictures(skins::manager_fhd, skins::manager_hd, _("Quorvi updates wizard")))
        .init(&Manager::init, "session"_a, "args"_a = 0)
        .def("iniciar", &Manager::iniciar)
        .def("avanza", &Manager::avanza)
        .def("atras", &Manager::atras)
        .def("salir", &Manager::salir)
        .def("cancelar", &Manager::cancelar, "respuesta"_a)
        .def("inicia", &Manager::inicia)
        .def("iniciax", &Manager::iniciax)
        .def("goDevice", &Manager::goDevice)
        .def("postDevice", &Manager::postDevice, "mediapat"_a)
        .def("verayuda", &Manager::verayuda)
        .def("cb_dsat", &Manager::cb_dsat, "resp"_a = py::none())
        .def("resetea", &Manager::resetea)
        .def("cancelBackup", &Manager::cancelBackup)
        .def("actualiza", &Manager::actualiza)
        .def("chequea", &Manager::chequea)
        .def("creacopia", &Manager::creacopia)
        .def("goOnWithout", &Manager::goOnWithout, "yes"_a)
        .def("callOnline", &Manager::callOnline)
        .def("xcheck_hdd", &Manager::xcheck_hdd);
}

}  // namespace firmware
