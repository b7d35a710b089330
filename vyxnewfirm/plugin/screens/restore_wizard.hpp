#pragma once

#include "common/host/lists.hpp"
#include "common/host/packages.hpp"
#include "common/host/screen.hpp"
#include "names.hpp"
#include "wizard_log.hpp"

namespace firmware {

/// The first-run wizard: restores the backup, installs the old image's plugins again, and reboots.
/// The stick is disarmed before the archive is put out of the way, and on every road out, so that no
/// interruption and no exit leaves a box that flashes again without offering the restore.
struct RestoreWizard : host::Screen {
    using Screen::Screen;
    using Text = host::Attr<std::string>;

    /// What `inicio` does when it runs next.
    enum class Step { Start = -1, Announce, Unpack, Network, Index, Offer, Install, LastQuestion };
    /// What the one attempt to disarm the stick has left.
    enum class Stick {
        Untried,
        Disarmed,
        Armed,  ///< for the flash that step 4 announced since this start, or the partitions were unsearched
        Stranded,  ///< it may stay armed, out of reach or unwritable, so the archive is kept aside for it
    };

    static constexpr int kNone = -1;  ///< for `cuenta`, `ipkindex` and `lastindex`

    host::Attr<Step> paso{self, "paso"};                  ///< the next step
    host::Attr<bool> stepDue{self, "stepDue"};            ///< it waits only for `TimerRes`
    host::Attr<bool> asking{self, "asking"};              ///< the exit question holds it back
    host::Attr<int> cuenta{self, "cuenta"};               ///< seconds until the restore starts by itself
    host::Attr<bool> incompatible{self, "incompatible"};  ///< this image must not receive the backup
    host::Attr<Stick> stick{self, "stick"};               ///< whether it still flashes at boot
    Text mensaje{self, "mensaje"};                        ///< the progress so far
    Text backuppath{self, "backuppath"};                  ///< the backup folder
    Text flashedFrom{self, "flashedFrom"};                ///< the armed folder, in case the log is lost
    Text strandedAt{self, "strandedAt"};                  ///< the folder that a stranded stick holds
    Text pulledWarning{self, "pulledWarning"};            ///< for a stranded stick out of reach
    Text stuckWarning{self, "stuckWarning"};              ///< for one that can't be disarmed
    host::Attr<bool> keptAside{self, "keptAside"};        ///< the archive waits aside for that stick
    host::Attr<py::list> keptFor{self, "keptFor"};        ///< the identities of the sticks that it waits for
    Text ipmostrar{self, "ipmostrar"};                    ///< the network address on show
    host::Attr<py::object> console{self, "console"};      ///< refreshes the package index

    host::Packages ipkg{self, "ipkg"};
    host::Attr<py::object> ipklist{self, "ipklist"};  ///< the packages to install, each (label, name, ...)
    host::Attr<int> ipkindex{self, "ipkindex"};       ///< the one being installed
    host::Attr<int> lastindex{self, "lastindex"};     ///< the last one that failed
    host::Attr<bool> installing{self, "installing"};

    host::Timer TimerConta{self, "TimerConta"};  ///< ticks the countdown
    host::Timer TimerRes{self, "TimerRes"};      ///< runs the next step

    host::Label text{self, "text"};
    host::Label text2{self, "text2"};  ///< the heading of `list`
    host::Label infoNet{self, "infoNet"};
    host::SelectionList list{self, "list"};        ///< the plugins on offer
    host::ProgressBar progreso{self, "progreso"};  ///< of their installation
    host::Label percent{self, "percent"};
    host::Label process{self, "process"};
    host::FifoList errors{self, "errors"};
    host::Pixmap fondoupdating{self, "fondoupdating"};  ///< the illustration
    host::Pixmap flecha{self, "flecha"};                ///< the arrow on it, while work goes on
    host::Label key_red{self, "key_red"};
    host::Label key_green{self, "key_green"};
    host::Pixmap img_red{self, "img_red"};
    host::Pixmap img_green{self, "img_green"};

    // restore_wizard.cpp: the screen, its countdown and its keys.
    void init(py::handle owner, py::handle message);
    void inicioMostrar();  ///< shows the network address, if it is not there yet
    void inicializar();    ///< fetches and shows it
    void contar();         ///< one tick of the countdown
    void aceptar();        ///< green: starts the restore, or the installation
    void keyok();
    void red();
    void cancelacuenta();          ///< yellow and the arrows: stop the countdown
    void cancelacuentaExt();       ///< blue: the same, with a fresh address
    void salir();                  ///< asks whether to leave
    void cerrar(host::Flag resp);  ///< the answer

    // restore_steps.cpp: from the archive to the offer of plugins.
    void inicio();  ///< runs one step
    void failureSeen(py::handle answer);
    void reiniciarRed();               ///< restarts the network
    void seguirRed(py::handle resok);  ///< it has restarted
    void opkgUpdateFinished(py::handle result, py::handle retval, py::handle extra_args);

    // restore_plugins.cpp: their installation.
    void ipkgCallback(py::handle event, py::handle param);
    void next();  ///< EXIT: gives up the package being installed
    void toggleall();

    // restore_finish.cpp: the last questions, the settings and the reboot.
    void finaliza();                              ///< asks about the extra plugins
    void quorviplug(host::Flag res);              ///< the answer
    void comprueba(const py::args& closeValues);  ///< lets the sibling plugins catch up
    void setSkin();                               ///< takes the restored skin settings into the running GUI
    void cancelar(host::Flag respuesta);          ///< the answer about the installation wizards
    void replace_in_file(const std::string& filename, std::string_view oldtext, std::string_view newtext);
    void ajustasettings();              ///< fits the restored settings to this image
    void terminar();                    ///< disarms the stick and reboots
    void rebootNow(py::handle answer);  ///< after the warning about a stick that stays armed, if any

private:
    void createWidgets();
    std::string greeting() const;
    void writeLogHeader() const;
    void stopCountdown();
    void showKeys(bool visible);
    void showStatus(const std::string& status);
    void scheduleStep(std::chrono::milliseconds delay);

    void begin();
    void announce();
    void unpack();
    void refreshIndex();

    void offerPlugins();
    void startInstallation();
    void installNext();
    std::string recordFailure();
    void endInstallation(std::string_view logged);

    void askAboutWizards();
    /// Keeps the next boot from flashing again, once, wherever the stick is mounted now. It leaves alone one
    /// that this start armed, since the box has not yet been flashed from it. `linesFollow` ends the last
    /// item with a line break, for the log's lines that come after it.
    Stick disarmStick(bool linesFollow = true);
    void leave();  ///< without restoring, and without flashing at the next boot
    /// Puts the restored archive where no first run finds it, until the stranded stick flashes the box again.
    void keepAside(const std::string& path);
    /// What the user must do with a stick that stays armed, before the box restarts; empty when nothing.
    std::string lastWarning() const;
    /// Runs a step that the wizard can do without; its failure is only logged.
    bool tryTo(const std::function<void()>& step) const;

    /// The archive that is restored: where there are both, the one with the older name.
    static std::string archiveName();
    std::string archivePath() const { return *backuppath + archiveName(); }
    WizardLog log() const { return WizardLog(backuppath); }
};

}  // namespace firmware
