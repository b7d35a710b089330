#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "common/host/module.hpp"
#include "common/host/rows.hpp"
#include "common/host/screen.hpp"
#include "pages/page.hpp"

namespace panel {

/// Ahead of the lists, which would take the arrow keys for themselves.
inline constexpr int kKeyPriority = -2;
/// The value that the browser closes with.
inline constexpr int kBrowserClosed = 0;
inline constexpr std::chrono::seconds kRefreshPeriod{15};

/// What a colour key can ask of the next build.
namespace task {
inline constexpr const char* kNone = "";
inline constexpr const char* kKernelMessages = "dmesg";
inline constexpr const char* kCrashLog = "cras";
inline constexpr const char* kLongPing = "ping";
}  // namespace task

enum class Colour { Red, Green, Yellow, Blue };

/// "Information Quorvi"
std::string windowTitle();
/// False too when the GUI can't tell.
bool isRecording(const host::Screen& screen);

/// The information browser: sections on the left, the chosen page on the right, four colour keys below.
/// No key, hook or timer of it lets out a failure that the state of the receiver can cause.
struct Browser : host::Screen {
    using Screen::Screen;

    host::Attr<Page> inicio{self, "inicio"};          ///< page shown or being loaded
    host::Attr<int> indice{self, "indice"};           ///< section of the page last built
    host::Attr<std::string> tarea{self, "tarea"};     ///< task for the next build
    host::Attr<bool> actualizar{self, "actualizar"};  ///< the page refreshes
    host::Attr<bool> upagina{self, "upagina"};        ///< a rebuild ends on the text's last page
    host::Attr<bool> bloquear{self, "bloquear"};      ///< a page is being loaded
    host::Attr<bool> iniciado{self, "iniciado"};      ///< the section list has been filled
    host::Attr<bool> iniciadoS{self, "iniciadoS"};    ///< the scroll bar has been drawn

    host::Attr<py::object> infoservicio{self, "infoservicio"};  ///< service handed in, or None
    host::Attr<py::object> servicio{self, "servicio"};          ///< reference of the service described
    host::Attr<py::object> info{self, "info"};                  ///< its information, or None
    host::Attr<py::object> feinfo{self, "feinfo"};              ///< its frontend, or None
    host::Attr<py::dict> satNames{self, "satNames"};            ///< satellites by position
    host::Attr<py::list> tv_list{self, "tv_list"};
    host::Attr<py::list> radio_list{self, "radio_list"};

    host::Attr<py::list> listarec{self, "listarec"};                  ///< record timers that can be stopped
    host::Attr<py::object> tmrecord{self, "tmrecord"};                ///< the one chosen, or None
    host::Attr<std::vector<std::string>> craslogs{self, "craslogs"};  ///< crash logs, the newest first

    host::Timer TimerTemp{self, "TimerTemp"};              ///< rest on a section before it loads
    host::Timer TimerCarga{self, "TimerCarga"};            ///< lets the wait text appear before the load
    host::Timer TimerActualizar{self, "TimerActualizar"};  ///< refresh
    host::Timer TimerCerrar{self, "TimerCerrar"};          ///< closes the browser, for whoever starts it

    host::RowList lista{self, "lista"};              ///< the sections
    host::Label titulo{self, "titulo"};              ///< the page's description
    host::ScrollLabel textoinfo{self, "textoinfo"};  ///< the page's text
    host::RowList listainfo{self, "listainfo"};      ///< the page's info rows, over the text
    host::RowList listaproc{self, "listaproc"};      ///< the page's process rows, over the text

    // browser.cpp: construction, navigation and the cycle that loads a page

    void init(py::handle owner, Page page, const py::object& service, const py::kwargs& ignored);
    void key_up();
    void key_down();
    void key_left();
    void key_right();
    /// Left and right on the Storage page.
    void key_left2();
    void key_right2();
    /// The OK key: builds the page again, or loads the selected one without the delay.
    void key_re();
    void key_info();
    void exit();
    /// Starts to load the selected page.
    void cargar();
    /// Makes the selected page the current one.
    void key_ok();
    /// Ends the load.
    void inicializa();
    /// Draws the scroll bar.
    void actualizaScrolls();
    void stopTimers();
    void showWait();

    // building.cpp

    void buildList();
    /// Fills and shows the info rows of the current page, and returns the text to go under them.
    std::string accionlista();
    /// Fills and shows the process rows.
    std::string accionlistaproc();
    /// The network block of the Net page.
    std::string infored();

    // channel.cpp

    void readSatXml();
    py::list getFEData(const py::object& frontendData);
    std::string getOrbitalPosition(const py::object& serviceInfo);
    py::object getServiceInfoValue(py::handle key);
    /// The pairs (reference text, name) of a bouquet.
    py::list getListFromRef(const py::object& reference);
    /// Counted from 1 among such pairs in `tv_list` or `radio_list`; None for a channel that is not there.
    py::object getServiceNumber(std::string_view name, const py::object& reference);

    // key_labels.cpp

    /// Labels the keys for the current page.
    void cargaacciones();
    /// Shows the key of that name with the translation of `label`.
    void muestra(std::string_view key, std::string_view label);
    /// Sets the window's title.
    void pontitulo();
    void createKeys();
    void hideColourKeys();

    // key_actions.cpp

    void acc_red();
    void acc_green();
    void acc_yellow();
    void acc_blue();
    /// The answer to "Restart GUI?".
    void reiniciargui(host::Flag confirmed);
    /// The answer to "Reboot system?".
    void reiniciar(host::Flag confirmed);
    /// Opens one of the GUI's setup menus.
    void ejecutaMenu2(py::handle id);
    void MenuClosed(py::handle ignored);
    /// Runs a plugin by its untranslated name.
    void ejecutaPlugin(std::string_view name);
    /// The answer of a chooser of CAM options.
    void ccamscript(py::handle answer);

    // dialogs.cpp

    /// Asks which recording to stop, and whether to.
    void detengrab();
    /// Offers `listarec` to choose from.
    void seleGrab();
    /// The answer to that.
    void cbseleGrab(py::handle answer);
    py::object stopRecordConfirmation(host::Flag confirmed);
    /// Finds the crash logs anew, and returns the newest if asked to.
    std::optional<std::string> devcras(host::Flag wantsNewest);
    void askToDeleteCrashLogs();
    /// The answer to that.
    void cbborralogs(host::Flag confirmed);
    void saveProcessRows();
};

}  // namespace panel
