#pragma once

#include <optional>

#include "common/host/lists.hpp"
#include "common/host/screen.hpp"
#include "names.hpp"
#include "wizard_log.hpp"

namespace firmware {

namespace unpack {
struct Outcome;
}

/// The image manager: in four steps from the choice of an image, through the backup, to the flashing.
struct Manager : host::Screen {
    using Screen::Screen;
    using Text = host::Attr<std::string>;

    enum class Step { Failed, Source, Options, Backup, Finish };

    // The sources that are no path.
    static constexpr char kOnline[] = "online";
    static constexpr char kManual[] = "NO_USB";

    host::Attr<Step> paso{self, "paso"};              ///< the current step
    host::Attr<int> pas{self, "pas"};                 ///< the number of the next TEXT press, 1 to 3
    host::Attr<bool> bloquear{self, "bloquear"};      ///< a backup is under way
    host::Attr<bool> automatic{self, "auto"};         ///< the stick will be flashed without a key press
    host::Attr<bool> wetek{self, "wetek"};            ///< this box can only be backed up
    host::Attr<bool> iniciado{self, "iniciado"};      ///< the screen has been shown
    Text box{self, "box"};                            ///< the box type
    Text modelo{self, "modelo"};                      ///< the image's line about the model
    Text numero{self, "numero"};                      ///< the model's number in it
    Text tipomodelo{self, "tipomodelo"};              ///< the menu plugin's name for the model
    Text mediausb{self, "mediausb"};                  ///< the stick's mount point
    Text rutausb{self, "rutausb"};                    ///< the model's folder on the stick
    Text infousb{self, "infousb"};                    ///< what is said about the image there
    Text infobox{self, "infobox"};                    ///< the model's flashing instruction
    Text textotxt{self, "textotxt"};                  ///< the last step's text, or the backup's failure
    host::Attr<py::list> list{self, "list"};          ///< the rows of `config`
    host::Attr<py::list> warnings{self, "warnings"};  ///< those given already
    Text lostFolder{self, "lostFolder"};              ///< the folder that step 3 asks to go on without
    host::Attr<py::list> wentOnWithout{self, "wentOnWithout"};  ///< the folders that the user let go
    /// Step 3 renamed an armed "force" or "force.update" in the model folder, which step 4 arms again.
    host::Attr<bool> disarmedForce{self, "disarmedForce"};
    host::Attr<bool> disarmedForceUpdate{self, "disarmedForceUpdate"};

    host::Timer TimerTemp{self, "TimerTemp"};  ///< lets step 3 be painted before the backup blocks the GUI
    host::Timer TimerRes{self, "TimerRes"};    ///< lets the instruction be read before the reboot
    host::Attr<py::object> rebootBox{self, "rebootBox"};  ///< the instruction, shown until the box goes down

    host::ConfigList config{self, "config"};
    host::Label file{self, "file"};       ///< the line above the main text
    host::Label texto{self, "texto"};     ///< the main text
    host::Pixmap ckfile{self, "ckfile"};  ///< ticked when an unpacked image waits on the stick
    host::Label key_red{self, "key_red"};
    host::Label key_green{self, "key_green"};
    host::Label key_yellow{self, "key_yellow"};
    host::Label key_blue{self, "key_blue"};
    host::Pixmap img_red{self, "img_red"};
    host::Pixmap img_green{self, "img_green"};

    // manager.cpp: the screen and its keys.
    void init(py::handle owner, py::handle args);
    void iniciar();                                ///< draws the first step when first shown
    void avanza();                                 ///< green: forward
    void atras();                                  ///< red: back
    void salir();                                  ///< leaves, asking first where something is unfinished
    void cancelar(host::Flag respuesta);           ///< the answer to that question
    void inicia();                                 ///< OK: looks for the stick again
    void iniciax();                                ///< TEXT: every third press opens the restore wizard
    void goDevice();                               ///< yellow: the device picker
    void postDevice(const std::string& mediapat);  ///< its answer
    void verayuda();                               ///< blue: help
    void cb_dsat(py::handle /*resp*/) {}           ///< the help has closed
    void resetea();                                ///< reboots
    void cancelBackup();

    // manager_steps.cpp: the redraw and the first three steps.
    void actualiza();                  ///< draws the current step
    void chequea();                    ///< finds the model, and its image on the stick
    void creacopia();                  ///< the backup job
    void goOnWithout(host::Flag yes);  ///< the answer to step 3's question about a stick that isn't there

    // manager_flash.cpp: the last step.
    void callOnline();  ///< hands over to the GUI's online flashing
    bool xcheck_hdd();  ///< checks and prepares the device for it

private:
    struct Result;

    void createWidgets();
    void showTabs(Step reached);
    void announceReboot();
    void leave();
    void showError(const std::string& message);
    /// For a fault that every redraw meets anew, and that the wizard can live with.
    void warnOnce(const std::string& message);
    /// Reports the failure of the current step; green then starts again from the first.
    void fail(const std::string& message, const std::string& logged);
    /// Fails the step that is being drawn, for `reason`.
    void abandon(const std::string& reason);

    py::list optionRows() const;
    std::string versionOnStick();
    void drawSource();
    void listSources();
    void describeStorage();
    void drawOptions();
    void drawBackup();
    struct EarlierRun {
        std::vector<std::string> disarmed;   ///< where a marker was renamed
        std::vector<arming::Recorded> lost;  ///< may be armed out of reach, and the user went on without
        std::vector<std::string> keptFor;    ///< the sticks that the archive kept aside still waits for
    };
    /// Disarms every stick of an earlier run, before the log that names it is started anew. Throws where one
    /// stays armed. Where one may be armed out of reach, asks whether to go on without it, and returns
    /// nothing until the answer is yes.
    std::optional<EarlierRun> disarmEarlierRun();

    void drawFinish();
    /// Unpacks the image and records it, or reports why not and leaves the model folder disarmed.
    bool unpack(const std::string& image, Result& result);
    void reportUnpack(const std::string& image, const unpack::Outcome& outcome);
    /// Tells the new image, through the log, where the stick is armed; shows the error when it can't.
    bool record(Result& result);
    void describeImage(Result& result);
    bool writeRecord(const Result& result);
    /// Arms the markers that came with the image, and those that this run disarmed.
    void armStick(const model_folder::Disarmed& disarmed);
    void showResult(const Result& result);

    std::string modelFolder() const { return *mediausb + *rutausb; }
    /// The chosen image: a zip's path, the model's folder, kOnline or kManual. Empty before the first step.
    static std::string source();
    static std::string archivePath() { return *plugin::backuppath + *plugin::backupfile; }
    static WizardLog log() { return WizardLog(plugin::backuppath); }
};

}  // namespace firmware
