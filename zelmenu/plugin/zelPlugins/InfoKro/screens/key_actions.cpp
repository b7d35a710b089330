// What the browser's colour keys do on each page.

#include <array>

#include "common/host/menu_plugin.hpp"
#include "common/host/neighbours.hpp"
#include "common/host/option.hpp"
#include "screens/browser.hpp"
#include "screens/installed.hpp"

namespace panel {
namespace {

using host::from;
using host::LiveTv;
using Kind = host::Message::Kind;
using enum Colour;

constexpr const char* kCamManager = "Plugins.Extensions.tarvoMenu.zelPlugins.zelCAMD.plugin";

/// A key that only opens a neighbour: a screen, or a function that takes the session.
struct Launch {
    enum class As { Screen, Function };

    Page page;
    Colour key;
    As as;
    const char* module;
    const char* name;
};

constexpr auto kScreen = Launch::As::Screen;
constexpr auto kFunction = Launch::As::Function;

constexpr auto kLaunches = std::to_array<Launch>({
    {Page::Record, Green, kScreen, "Screens.TimerEdit", "TimerEditList"},
    {Page::Record, Blue, kScreen, "Screens.Recordings", "RecordingSettings"},
    {Page::Tuning, Red, kScreen, "Screens.StreamingClientsInfo", "StreamingClientsInfo"},
    {Page::OperatingSystem, Green, kFunction, "Plugins.Extensions.tarvoMenu.zelPlugins.zelBackups.plugin",
     "mainHome"},
    {Page::Net, Blue, kScreen, "Screens.NetworkSetup", "NetworkAdapterSelection"},
    {Page::Storage, Green, kFunction, "Plugins.SystemPlugins.DeviceManager.plugin", "deviceManagerMain"},
    {Page::Display, Green, kScreen, "Plugins.SystemPlugins.VideoTune.VideoFinetune", "VideoFinetune"},
    {Page::Display, Yellow, kScreen, "Screens.SkinSelector", "SkinSelector"},
    {Page::Display, Blue, kScreen, "Screens.VideoMode", "VideoSetup"},
    {Page::About, Blue, kFunction, host::menu::kUpdatesModule, "main"},
    {Page::Emulation, Green, kFunction, kCamManager, "startConfig"},
    {Page::Emulation, Yellow, kFunction, kCamManager, "startConfig"},
});

void start(Browser& browser, const Launch& launch) {
    const auto neighbour = from(launch.module, launch.name);
    if (launch.as == kScreen)
        browser.open(neighbour);
    else
        neighbour(*browser.session);
}

void rebuildWith(Browser& browser, const char* request) {
    browser.tarea = request;
    browser.buildList();
}

void ask(Browser& browser, std::string_view question, const char* callback) {
    browser.tell({.kind = Kind::Question, .text = _(question)}, callback);
}

void stopRecording(Browser& browser) {
    if (isRecording(browser))
        browser.detengrab();
}

void showMovies(Browser& browser) {
    const bool inMovieCenter = host::attemptOr(false, [&] {
        if (!host::Option("misc.tarvouseemc").isOn())
            return false;
        from("Plugins.Extensions.EnhancedMovieCenter.plugin", "recordingsOpen")(*browser.session);
        return true;
    });
    if (inMovieCenter)
        return;
    if (const auto television = LiveTv::running())
        television->showMovies();
}

void showEvent(Browser& /*browser*/) {
    if (const auto television = LiveTv::running())
        television->openEventView();
}

void showGuide(Browser& browser) {
    if (const auto television = LiveTv::running()) {
        from("Plugins.Extensions.tarvoMenu.zelPlugins.QuorviTVGuide.plugin", "main")(
            *browser.session, television->channelList());
    }
}

void showSignal(Browser& browser) {
    browser.open(from("Plugins.SystemPlugins.Ostrelle.plugin", "Ostrelle"), "allowzap"_a = false);
}

void explore(Browser& browser) {
    const auto& rows = browser.listainfo;
    if (rows.size() > 0) {
        from("Plugins.Extensions.tarvoMenu.zelPlugins.KroExplorer.plugin", "main")(*browser.session,
                                                                                   rows.key(rows.index()));
    }
}

void cleanMemory(Browser& browser) {
    host::menu::cleanMemory("manual_info_kro");
    browser.tell(
        {.kind = Kind::Information, .text = _("Cache RAM memory cleaned!"), .title = _("Clean RAM")});
    browser.buildList();
}

void startDorvani(Browser& browser) {
    if (isInstalled(Target::Dorvani))
        from("Plugins.Extensions.Dorvani.plugin", "startConfig")(*browser.session);
}

void showCamInformation(Browser& browser) {
    const auto openOverTelevision = [](const char* module, const char* screen) {
        if (const auto television = LiveTv::running())
            television->open(from(module, screen));
    };
    if (isInstalled(Target::GlassSysUtil))
        from("Plugins.Extensions.GlassSysUtil.plugin", "main")(*browser.session);
    else if (isInstalled(Target::CCcamInfo) && host::fileExists("/tmp/ecm0.info"))
        openOverTelevision("Screens.CCcamInfo", "CCcamInfoMain");
    else if (isInstalled(Target::OScamInfo) && host::fileExists("/tmp/.oscam/oscam.version"))
        openOverTelevision("Screens.OScamInfo", "OscamInfoMenu");
}

/// A key that does more than that.
struct Action {
    Page page;
    Colour key;
    void (*run)(Browser&);
};

constexpr auto kActions = std::to_array<Action>({
    {Page::Record, Red, stopRecording},
    {Page::Record, Yellow, showMovies},
    {Page::Tuning, Green, showEvent},
    {Page::Tuning, Yellow, showGuide},
    {Page::Tuning, Blue, showSignal},
    {Page::OperatingSystem, Yellow,
     [](Browser& browser) { ask(browser, N_("Restart GUI?"), "reiniciargui"); }},
    {Page::OperatingSystem, Blue, [](Browser& browser) { ask(browser, N_("Reboot system?"), "reiniciar"); }},
    {Page::Net, Yellow, [](Browser& browser) { rebuildWith(browser, task::kLongPing); }},
    {Page::Storage, Yellow, explore},
    {Page::Storage, Blue, [](Browser& browser) { browser.ejecutaMenu2(host::toPython("harddisk")); }},
    {Page::Memory, Yellow, cleanMemory},
    {Page::Processes, Red, [](Browser& browser) { browser.askToDeleteCrashLogs(); }},
    {Page::Processes, Green, [](Browser& browser) { rebuildWith(browser, task::kCrashLog); }},
    {Page::Processes, Yellow, [](Browser& browser) { browser.saveProcessRows(); }},
    {Page::Processes, Blue, [](Browser& browser) { rebuildWith(browser, task::kKernelMessages); }},
    {Page::Emulation, Red, startDorvani},
    {Page::Emulation, Blue, showCamInformation},
});

/// A neighbour that is missing or broken makes its key do nothing.
void press(Browser& browser, Colour key) {
    const Page page = browser.inicio;
    host::attempt([&] {
        for (const auto& launch : kLaunches) {
            if (launch.page == page && launch.key == key)
                start(browser, launch);
        }
        for (const auto& action : kActions) {
            if (action.page == page && action.key == key)
                action.run(browser);
        }
    });
}

}  // namespace

void Browser::acc_red() {
    press(*this, Red);
}

void Browser::acc_green() {
    press(*this, Green);
}

void Browser::acc_yellow() {
    press(*this, Yellow);
}

void Browser::acc_blue() {
    press(*this, Blue);
}

void Browser::reiniciargui(host::Flag confirmed) {
    if (confirmed)
        host::quit(*this, host::Quit::RestartGui);
}

void Browser::reiniciar(host::Flag confirmed) {
    if (confirmed)
        host::quit(*this, host::Quit::Reboot);
}

void Browser::ejecutaMenu2(py::handle id) {
    host::openMenu(*this, id, _("Setup"), "MenuClosed");
}

void Browser::MenuClosed(py::handle /*ignored*/) {}

void Browser::ejecutaPlugin(std::string_view name) {
    host::runPlugin(*this, _(name));
}

void Browser::ccamscript(py::handle answer) {
    const auto chosen = host::chosenValue(answer);
    if (chosen == "zelCAMD") {
        host::attempt([this] { from(kCamManager, "startConfig")(*session); });
    } else if (!chosen.empty()) {
        tarea = chosen;
        cargar();
    }
}

}  // namespace panel
