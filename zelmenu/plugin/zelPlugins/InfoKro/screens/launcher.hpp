#pragma once

#include "common/host/screen.hpp"
#include "pages/page.hpp"

namespace panel {

/// Opens the browser on the page that suits the moment, and closes with it.
struct Launcher : host::Screen {
    using Screen::Screen;

    host::Attr<Page> inicio{self, "inicio"};                  ///< the first page, unless a recording runs
    host::Attr<py::object> infoservice{self, "infoservice"};  ///< the service to describe, or None
    host::Attr<bool> iniciado{self, "iniciado"};              ///< the browser has been opened
    host::Label textoinfo{self, "textoinfo"};                 ///< the wait text
    host::ActionMap setupActions{self, "setupActions"};

    void init(py::handle owner, const py::object& service, const py::kwargs& ignored);
    /// Opens the browser, on the first show.
    void cargapantalla();
    /// The browser has closed.
    void vueltapantalla(py::handle answer);
    void exit();
};

}  // namespace panel
