#include "screens/restore_wizard.hpp"

#include <fmt/format.h>

#include "backup/archive.hpp"
#include "common/host/class.hpp"
#include "failure.hpp"
#include "places.hpp"
#include "restore/unpacking.hpp"
#include "screens/screens.hpp"
#include "skins.hpp"

namespace firmware {
namespace {

using namespace std::chrono_literals;

constexpr int kCountdownSeconds = 35;
constexpr char kRestoreAnyway[] = "QuorviNewFirms.xml";  ///< in the backup folder

bool needsCleanInstallation(const std::string& version) {
    return !files::exists(*plugin::backuppath + kRestoreAnyway) &&
           text::contains("," + *plugin::excluidosFW + ",", "," + version + ",");
}

}  // namespace

void RestoreWizard::init(py::handle owner, py::handle /*message*/) {
    initScreen(owner);
    plugin::getRutaRes();
    backuppath = *plugin::backuppath;
    flashedFrom = log().flashSite().value_or(FlashSite{}).path();
    incompatible = needsCleanInstallation(plugin::getsoversion());
    createWidgets();
    writeLogHeader();

    mensaje = _("Restoring backup data. Please Wait...");
    ipmostrar = "";
    onShow("inicioMostrar");

    paso = Step::Start;
    stepDue = false;
    asking = false;
    stick = Stick::Untried;
    keptAside = false;
    keptFor = py::list();
    cuenta = kCountdownSeconds;
    TimerConta.create("contar");
    TimerConta.once(1s);
    TimerRes.create("inicio");
    TimerRes.once(std::chrono::seconds(kCountdownSeconds));

    ipkg.create("ipkgCallback");
    ipklist = py::list();
    ipkindex = kNone;
    lastindex = kNone;
    installing = false;
}

void RestoreWizard::createWidgets() {
    key_red.create(_("Cancel"));
    key_red.setVisible(!incompatible);
    key_green.create(incompatible ? _("Exit") : _("Continue"));
    for (const auto& picture : {img_red, img_green, fondoupdating, flecha})
        picture.create();
    for (const auto& label : {text2, percent, process, infoNet})
        label.create();
    text.create(greeting());
    list.create();
    self.attr("list") = list.object();
    progreso.create();
    errors.create();
    host::hide(flecha, list, text2, percent, progreso, process, errors);

    host::ActionMap(self, "actions")
        .create({"SetupActions", "ColorActions", "DirectionActions"}, {{"red", "red"},
                                                                       {"green", "aceptar"},
                                                                       {"cancel", "next"},
                                                                       {"ok", "keyok"},
                                                                       {"yellow", "cancelacuenta"},
                                                                       {"blue", "cancelacuentaExt"},
                                                                       {"up", "cancelacuenta"},
                                                                       {"down", "cancelacuenta"},
                                                                       {"left", "cancelacuenta"},
                                                                       {"right", "cancelacuenta"}});
}

std::string RestoreWizard::greeting() const {
    if (incompatible) {
        return _(
            "A new version has been detected with important changes and maybe incompatible with the previous "
            "version.\nClean installation is required.");
    }
    const auto path = archivePath();
    return fmt::format("{}\n{} ({})\n->{}: {}\n{}\n({})", _("Found Quorvi backup file"), path,
                       plugin::gettam(path), _("Date"), plugin::getfecha(path),
                       _("Press [OK] or [GREEN] for start restore, [RED] for cancel"),
                       _("If no key pressed restoration auto start in few seconds"));
}

void RestoreWizard::writeLogHeader() const {
    const auto version = plugin::getsoversion();
    if (incompatible)
        log().line("->VERSION NO COMPATIBLE [" + version + "]");
    log().line("\n\n******************* x ****************");
    log().line("*********** RESTORE MODE *************\n");
    log().date();
    log().line("\nBACKUP [" + loggable(*backuppath) + "]");
    log().line("NEW VERSION[" + version + "]");
}

void RestoreWizard::inicioMostrar() {
    if (ipmostrar.get().empty())
        invoke("inicializar");
}

void RestoreWizard::inicializar() {
    ipmostrar = plugin::getInfoNet();
    infoNet.setText(*ipmostrar);
}

void RestoreWizard::contar() {
    TimerConta.stop();
    if (cuenta < 0)
        return;
    key_green.setText(fmt::format("{}({})", _("Continue"), *cuenta));
    cuenta += -1;
    TimerConta.once(1s);
    invoke("inicioMostrar");
}

void RestoreWizard::stopCountdown() {
    cuenta = kNone;
    TimerConta.stop();
    TimerRes.stop();
}

void RestoreWizard::aceptar() {
    if (paso != Step::Start && paso != Step::Install)
        return;
    TimerConta.stop();
    TimerRes.stop();
    invoke("inicio");
}

void RestoreWizard::keyok() {
    if (paso == Step::Install)
        list.toggle();
    else
        invoke("aceptar");
}

void RestoreWizard::red() {
    if (!installing)
        invoke(paso == Step::Install ? "toggleall" : "salir");
}

// Once the restore has begun, the countdown's timer carries it from step to step.
void RestoreWizard::cancelacuenta() {
    if (incompatible || paso != Step::Start)
        return;
    stopCountdown();
    key_green.setText(_("Continue"));
}

void RestoreWizard::cancelacuentaExt() {
    invoke("inicializar");
    invoke("cancelacuenta");
}

void RestoreWizard::salir() {
    if (incompatible) {
        leave();
        return;
    }
    invoke("cancelacuenta");
    TimerRes.stop();
    asking = true;
    tell({.kind = host::Message::Kind::Question,
          .text = _("Exit without restoring data?"),
          .defaultAnswer = true,
          .title = _("Quorvi updates wizard")},
         "cerrar");
}

void RestoreWizard::cerrar(host::Flag resp) {
    if (!resp) {
        asking = false;
        if (stepDue)
            scheduleStep(1s);
        return;
    }
    // Under its cancelled name the archive is not offered again, so the stick must not flash first; one that
    // may stay armed beyond reach gets it back should it flash the box again.
    const auto left = disarmStick();
    if ((left == Stick::Disarmed || left == Stick::Stranded) && archiveName() == places::kOlderArchive) {
        if (left == Stick::Stranded)
            keepAside(archivePath());
        else
            unpacking::retire(archivePath(),
                              archive::retiredName(backuppath, places::kOlderArchive, "cancel"));
        log().line("->USER CANCELED");
        log().keepCopy();
    }
    close();
}

void RestoreWizard::leave() {
    disarmStick();
    close();
}

void RestoreWizard::scheduleStep(std::chrono::milliseconds delay) {
    stepDue = true;
    if (!asking)
        TimerRes.once(delay);
}

void RestoreWizard::showKeys(bool visible) {
    for (const host::Widget& key :
         std::initializer_list<host::Widget>{key_red, key_green, img_red, img_green})
        key.setVisible(visible);
}

void RestoreWizard::showStatus(const std::string& status) {
    text.setText(*mensaje + "\n\n" + status);
}

bool RestoreWizard::tryTo(const std::function<void()>& step) const {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        log().error(reasonOf(error));
        return false;
    }
}

std::string RestoreWizard::archiveName() {
    return files::exists(*plugin::backuppath + places::kOlderArchive) ? places::kOlderArchive
                                                                      : *plugin::backupfile;
}

void defineRestoreWizard(host::Module& module) {
    using Wizard = RestoreWizard;
    host::Class<Wizard>(module, "FirstUpdate", {host::Screen::base()})
        .set("skin", skinWithPictures(skins::restore_fhd, skins::restore_hd, _("Quorvi autorestore")))
        .init(&Wizard::init, "session"_a, "message"_a = py::none())
        .def("inicioMostrar", &Wizard::inicioMostrar)
        .def("inicializar", &Wizard::inicializar)
        .def("contar", &Wizard::contar)
        .def("aceptar", &Wizard::aceptar)
        .def("keyok", &Wizard::keyok)
        .def("red", &Wizard::red)
        .def("cancelacuenta", &Wizard::cancelacuenta)
        .def("cancelacuentaExt", &Wizard::cancelacuentaExt)
        .def("salir", &Wizard::salir)
        .def("cerrar", &Wizard::cerrar, "resp"_a = py::none())
        .def("inicio", &Wizard::inicio)
        .def("failureSeen", &Wizard::failureSeen, "answer"_a = py::none())
        .def("reiniciarRed", &Wizard::reiniciarRed)
        .def("seguirRed", &Wizard::seguirRed, "resok"_a = py::none())
        .def("opkgUpdateFinished", &Wizard::opkgUpdateFinished, "result"_a, "retval"_a,
             "extra_args"_a = py::none())
        .def("ipkgCallback", &Wizard::ipkgCallback, "event"_a = py::none(), "param"_a = py::none())
        .def("next", &Wizard::next)
        .def("toggleall", &Wizard::toggleall)
        .def("finaliza", &Wizard::finaliza)
        .def("quorviplug", &Wizard::quorviplug, "res"_a)
        .def("comprueba", &Wizard::comprueba)
        .def("setSkin", &Wizard::setSkin)
        .def("cancelar", &Wizard::cancelar, "respuesta"_a = false)
        .def("replace_in_file", &Wizard::replace_in_file, "filename"_a, "oldtext"_a, "newtext"_a)
        .def("ajustasettings", &Wizard::ajustasettings)
        .def("terminar", &Wizard::terminar)
        .def("rebootNow", &Wizard::rebootNow, "answer"_a = py::none());
}

}  // namespace firmware
