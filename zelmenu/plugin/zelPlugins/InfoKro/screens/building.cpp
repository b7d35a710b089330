// How the browser fills its pages.

#include <algorithm>
#include <array>

#include "common/host/partitions.hpp"
#include "common/text.hpp"
#include "pages/about.hpp"
#include "pages/display.hpp"
#include "pages/net.hpp"
#include "pages/record.hpp"
#include "pages/system.hpp"
#include "pages/tuning.hpp"
#include "probes/command.hpp"
#include "probes/crash_logs.hpp"
#include "probes/emulation.hpp"
#include "probes/memory.hpp"
#include "probes/network.hpp"
#include "probes/storage.hpp"
#include "screens/browser.hpp"
#include "screens/rows.hpp"
#include "state.hpp"

namespace panel {
namespace {

/// The lines of text that one info row covers.
constexpr const char* kBelowFirstRow = "\n\n\n\n\n";

// A page asks for its refresh before it reads anything, so that a source that fails is tried again.

std::string buildRecord(Browser& browser) {
    if (!isRecording(browser))
        return idleRecordPage();
    browser.actualizar = true;
    return kBelowFirstRow + browser.accionlista() + "\n";
}

std::string buildTuning(Browser& browser) {
    if (host::truthy(*browser.infoservicio))
        return channelPage(host::Reference(*browser.infoservicio));
    browser.actualizar = true;
    return playingServicePage({*browser.servicio, *browser.info, *browser.feinfo}, *browser.satNames);
}

std::string buildOperatingSystem(Browser& browser) {
    browser.actualizar = true;
    return operatingSystemPage();
}

std::string buildNet(Browser& browser) {
    auto page = hostLine();
    if (!host::attempt([&] { page += browser.infored(); }))
        page += _("No info avaiable");
    return page + "\n" + activeConnections();
}

std::string buildStorage(Browser& browser) {
    browser.accionlista();
    return std::string(kBelowFirstRow) + " ";
}

std::string buildMemory(Browser& browser) {
    browser.actualizar = true;
    browser.accionlista();
    return "  ";
}

std::string buildProcesses(Browser& browser) {
    if (*browser.tarea == task::kCrashLog) {
        browser.tarea = task::kNone;
        return crashReport(browser.devcras({true}));
    }
    browser.actualizar = true;
    browser.accionlistaproc();
    return "   ";
}

std::string buildEmulation(Browser& browser) {
    auto emulation = probeEmulation();
    browser.actualizar = emulation.mayChange && *browser.tarea == task::kNone;
    browser.tarea = task::kNone;
    return std::move(emulation.text);
}

struct Builder {
    Page page;
    std::string (*build)(Browser&);
};

constexpr auto kBuilders = std::to_array<Builder>({
    {Page::Record, buildRecord},
    {Page::Tuning, buildTuning},
    {Page::Hardware, [](Browser&) { return hardwarePage(); }},
    {Page::OperatingSystem, buildOperatingSystem},
    {Page::Net, buildNet},
    {Page::Storage, buildStorage},
    {Page::Memory, buildMemory},
    {Page::Processes, buildProcesses},
    {Page::Display, [](Browser&) { return displayPage(); }},
    {Page::About, [](Browser&) { return aboutPage(); }},
    {Page::Emulation, buildEmulation},
});

std::string pageText(Browser& browser) {
    const auto* const builder = std::ranges::find(kBuilders, *browser.inicio, &Builder::page);
    if (std::string text;
        builder != kBuilders.end() && host::attempt([&] { text = builder->build(browser); }))
        return text;
    browser.listainfo.setRows(py::list());  // or "Explore" would take a row of an earlier page for a path
    return _("Information not avaiable");
}

void selectSection(Browser& browser) {
    if (!browser.iniciado) {
        browser.lista.setRows(sectionRows(isRecording(browser)));
        browser.iniciado = true;
    }
    const int section = sectionOf(browser.inicio);
    browser.indice = section;
    if (section == kNoSection)
        return;
    const auto [title, description, page] = listamenu.get()[section];
    browser.lista.select(section);
    browser.titulo.setText(description);
}

std::vector<Volume> mountedVolumes() {
    std::vector<Volume> volumes;
    for (const auto& partition : host::Partition::all())
        host::attempt([&] { volumes.push_back({partition.description(), partition.mountPoint()}); });
    return volumes;
}

/// The info rows of a page, and the text to go under them.
struct Listing {
    std::vector<InfoRow> rows;
    std::string text = " ";
};

Listing recordListing() {
    const auto recordings = runningRecordings();
    Listing listing{.text = recordings.size() == 1 ? _("File name") + ": " + recordings.front().path : ""};
    for (const auto& recording : recordings)
        listing.rows.push_back(recording.row(now()));
    return listing;
}

Listing listingOf(Page page) {
    switch (page) {
        case Page::Record: return recordListing();
        case Page::Storage: return {storageRows(mountedVolumes())};
        case Page::Memory: {
            const auto amounts = run({{"free"}});
            auto rows = memoryRows(amounts.text);
            if (amounts.cut)
                rows.push_back({.title = cutNotice()});
            return {std::move(rows)};
        }
        default: return {};
    }
}

}  // namespace

void Browser::buildList() {
    TimerActualizar.stop();
    TimerTemp.stop();
    showWait();
    selectSection(*this);

    actualizar = false;
    textoinfo.setText(pageText(*this));

    if (actualizar)
        TimerActualizar.once(kRefreshPeriod);
    if (upagina)
        textoinfo.lastPage();
    if (!iniciadoS) {
        host::attempt([this] { actualizaScrolls(); });
        iniciadoS = true;
    }
}

std::string Browser::accionlista() {
    listainfo.showSelection(*inicio == Page::Storage);
    auto listing = listingOf(inicio);
    py::list rows;
    for (const auto& row : listing.rows)
        host::attempt([&] { rows.append(infoRow(row)); });
    listainfo.setRows(rows);
    listainfo.show();
    return std::move(listing.text);
}

std::string Browser::accionlistaproc() {
    listaproc.showSelection(false);
    py::list rows;
    if (*inicio == Page::Processes) {
        const auto listing = run({{*tarea == task::kKernelMessages ? "dmesg" : "ps"}});
        for (const auto line : linesAfterHeading(listing.text))
            rows.append(processRow(line));
        if (listing.cut)
            rows.append(processRow(cutNotice()));
    }
    listaproc.setRows(rows);
    listaproc.show();
    return " ";
}

std::string Browser::infored() {
    const auto report = adapterReport(*tarea == task::kLongPing ? 3 : 1);
    if (!report)
        return "\n" + _("No net adapters configured");
    tarea = task::kNone;
    return text::printable(*report);
}

}  // namespace panel
