/*
 * Runs the browser's navigation and the staged load of a page. Up and down move the selection and
 * start TimerTemp; when it fires, cargar() shows the wait text and starts TimerCarga, which calls
 * key_ok() to make the selected page current. inicializa() then builds that page and labels its
 * keys. Each stage runs from a timer, so a further key press can stop the timers and start over.
 * The OK key skips the first delay, and the first page is built straight from the layout hook.
 */
#include "screens/browser.hpp"

#include "common/host/channels.hpp"
#include "common/host/menu_plugin.hpp"
#include "common/host/recordings.hpp"
#include "pages/about.hpp"
#include "state.hpp"

namespace panel {
namespace {

using namespace std::chrono_literals;

/// A build runs commands, so the sections that the user only passes over are not built.
constexpr auto kSectionDelay = 2000ms;
constexpr auto kLoadDelay = 200ms;

void createState(Browser& browser) {
    browser.indice = 0;
    browser.tarea = task::kNone;
    browser.actualizar = false;
    browser.upagina = false;
    browser.bloquear = false;
    browser.iniciado = false;
    browser.iniciadoS = false;
    browser.satNames = py::dict();
    browser.tv_list = py::list();
    browser.radio_list = py::list();
    browser.listarec = py::list();
    browser.tmrecord = py::none();
    browser.craslogs = std::vector<std::string>();

    // The strings name the methods that the timers run, as those of the action map do for keys, so
    // a method and its string must be renamed together.
    browser.TimerTemp.create("cargar");
    browser.TimerCarga.create("key_ok");
    browser.TimerActualizar.create("buildList");
    browser.TimerCerrar.create("exit");
}

void createWidgets(Browser& browser) {
    browser.lista.create(host::global("IniciaSelList"));
    browser.textoinfo.create();
    browser.listaproc.create(host::global("IniciaSelListLista"));
    browser.listainfo.create(host::global("IniciaSelListInfo"));
    browser.titulo.create(" ");
    browser.createKeys();
    host::Pixmap(browser.self, "barrapix_arr").create();
    host::Pixmap(browser.self, "barrapix_abj").create();

    // The OK button leads to key_re(); key_ok() is the step that TimerCarga runs.
    host::ActionMap(browser.self, "setupActions")
        .create({"WizardActions", "DirectionActions", "ColorActions", "NumberActions", "MenuActions",
                 "EPGSelectActions", "InfobarActions"},
                {{"green", "acc_green"},
                 {"red", "acc_red"},
                 {"yellow", "acc_yellow"},
                 {"blue", "acc_blue"},
                 {"back", "exit"},
                 {"left", "key_left"},
                 {"right", "key_right"},
                 {"up", "key_up"},
                 {"down", "key_down"},
                 {"info", "key_info"},
                 {"ok", "key_re"}},
                kKeyPriority);
}

void moveSection(Browser& browser, void (host::RowList::*move)() const) {
    // Stopping first drops the load of the section being left, so moving quickly through the list
    // starts only one load, 2 seconds after the last move.
    browser.stopTimers();
    (browser.lista.*move)();
    browser.upagina = false;
    browser.TimerTemp.once(kSectionDelay);
}

void leaveKernelMessages(Browser& browser) {
    // Only this task is dropped; another one stays set for the next build.
    if (*browser.tarea == task::kKernelMessages)
        browser.tarea = task::kNone;
}

}  // namespace

std::string windowTitle() {
    return _("Information") + " Quorvi";
}

bool isRecording(const host::Screen& screen) {
    return host::attemptOr(false, [&] { return host::anyRecording(*screen.session); });
}

void Browser::init(py::handle owner, Page page, const py::object& service, const py::kwargs& /*ignored*/) {
    initScreen(owner);
    inicio = page;
    infoservicio = service;
    createState(*this);
    createWidgets(*this);
    host::attempt([this] { readSatXml(); });  // without names, positions are shown

    // A service handed in comes before the one playing. If looking it up fails, only the reference
    // is kept.
    const auto described = host::attemptOr(host::Service{.reference = service}, [&] {
        return host::truthy(service) ? host::Service::at(service) : host::Service::playing(owner);
    });
    servicio = described.reference;
    info = described.info;
    feinfo = described.frontend;

    onLayoutFinish("buildList");
    onShow("cargaacciones");
}

void Browser::key_up() {
    moveSection(*this, &host::RowList::selectPreviousWrapping);
}

void Browser::key_down() {
    moveSection(*this, &host::RowList::selectNextWrapping);
}

void Browser::key_left() {
    // On this page the keys walk through the rows; on others they turn pages.
    if (*inicio == Page::Storage) {
        key_left2();
    } else {
        // All three are scrolled without asking which one is showing.
        textoinfo.pageUp();
        listainfo.pageUp();
        listaproc.pageUp();
    }
    upagina = false;
}

void Browser::key_right() {
    if (*inicio == Page::Storage) {
        key_right2();
    } else {
        textoinfo.pageDown();
        listainfo.pageDown();
        listaproc.pageDown();
    }
    // Remembered so that a rebuild returns to the end of the text; going left or changing section
    // clears it.
    upagina = true;
}

void Browser::key_left2() {
    listainfo.selectPreviousWrapping();
}

void Browser::key_right2() {
    listainfo.selectNextWrapping();
}

void Browser::key_re() {
    stopTimers();
    leaveKernelMessages(*this);
    // The section already built is built again at once; another goes through cargar(), with its
    // wait text and short delay.
    if (lista.index() == *indice)
        buildList();
    else
        cargar();
}

void Browser::key_info() {
    tell({.kind = host::Message::Kind::Information,
          .text = _("Advanced Information Panel") + "\n\n" + credits(),
          .title = _("About")});
}

void Browser::exit() {
    stopTimers();
    close(kBrowserClosed);
}

void Browser::cargar() {
    showWait();
    hideColourKeys();
    leaveKernelMessages(*this);
    // Loading from a timer instead of here lets the wait text be drawn before the build holds
    // things up.
    TimerCarga.once(kLoadDelay);
}

void Browser::key_ok() {
    stopTimers();
    // While a page is being loaded, a second call does no more than stop the timers.
    if (bloquear)
        return;
    showWait();
    bloquear = true;
    // The selection is read now, not when the timer was started, so the page is the one selected
    // at this moment.
    inicio = std::get<Page>(listamenu.get().at(lista.index()));
    inicializa();
}

void Browser::inicializa() {
    // Released before the build, so the lock covers only the way from key_ok() to here.
    bloquear = false;
    buildList();
    cargaacciones();
}

void Browser::actualizaScrolls() {
    host::menu::drawScrollBar(self);
}

// TimerCerrar is left running, so neither moving about nor loading a page calls off a pending
// close.
void Browser::stopTimers() {
    TimerActualizar.stop();
    TimerCarga.stop();
    TimerTemp.stop();
}

void Browser::showWait() {
    textoinfo.setText("\n" + _("Wait..."));
    titulo.setText(" ");
    // Both lists lie over the text and would cover the wait message.
    host::hide(listainfo, listaproc);
}

}  // namespace panel
