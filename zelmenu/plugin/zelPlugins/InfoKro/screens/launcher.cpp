#include "screens/launcher.hpp"

#include "screens/browser.hpp"

namespace panel {

void Launcher::init(py::handle owner, const py::object& service, const py::kwargs& /*ignored*/) {
    initScreen(owner);
    textoinfo.create(_("Wait..."));
    inicio = Page::Tuning;
    infoservice = service;
    iniciado = false;
    setupActions.create({"WizardActions"}, {{"back", "close"}}, kKeyPriority);
    onShow("cargapantalla");
}

void Launcher::cargapantalla() {
    if (iniciado)
        return;
    iniciado = true;
    const Page first = isRecording(*this) && !host::truthy(*infoservice) ? Page::Record : *inicio;
    openThen("vueltapantalla", host::global("infoKroTexto"), "inicio"_a = first, "servicio"_a = *infoservice);
}

void Launcher::vueltapantalla(py::handle answer) {
    if (answer.equal(py::int_(kBrowserClosed)))
        close();
}

void Launcher::exit() {
    close();
}

}  // namespace panel
