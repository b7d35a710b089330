// The browser's dialogs: stopping a recording, deleting the crash logs, saving the process list.

#include <fmt/format.h>

#include <algorithm>

#include "common/host/neighbours.hpp"
#include "common/text.hpp"
#include "pages/record.hpp"
#include "probes/command.hpp"
#include "probes/crash_logs.hpp"
#include "screens/browser.hpp"

namespace panel {
namespace {

using host::RecordTimer;
using Kind = host::Message::Kind;

void askToStop(Browser& browser) {
    if (browser.tmrecord.get().is_none())
        return;
    browser.tell({.kind = Kind::Question,
                  .text = _("Stop current recording?") + ":\n" + RecordTimer(*browser.tmrecord).name()},
                 "stopRecordConfirmation");
}

/// False when it comes upon a timer that repeats: removing that would cost all its later recordings.
bool stopRecordingsInto(Browser& browser, const std::string& path) {
    for (const auto& timer : RecordTimer::all()) {
        if (!timer.isRecording() || timer.path() != path)
            continue;
        browser.TimerActualizar.stop();
        browser.TimerTemp.stop();
        if (timer.repeats())
            return false;

        timer.cancel();
        if (!isRecording(browser))
            host::Pixmap(browser.self, "img_red").hide();
        browser.buildList();
    }
    return true;
}

}  // namespace

void Browser::detengrab() {
    py::list running;
    listarec = running;
    tmrecord = py::none();
    for (const auto& timer : RecordTimer::all()) {
        if (timer.isActive() && timer.path()) {
            running.append(timer.object());
            tmrecord = timer.object();
        }
    }
    if (running.size() > 1)
        seleGrab();
    else
        askToStop(*this);
}

void Browser::seleGrab() {
    constexpr std::size_t kLastKey = 10;

    const py::list timers = listarec;
    std::vector<host::Offer> choices;
    for (std::size_t index = 0; index < timers.size(); ++index) {
        choices.push_back({.text = recordingOf(RecordTimer(timers[index])).choice(),
                           .value = std::to_string(index),
                           .key = std::to_string(std::min(index + 1, kLastKey))});
    }
    if (!choices.empty())
        host::offer(*this, _("Select Record to stop"), choices, "cbseleGrab");
}

void Browser::cbseleGrab(py::handle answer) {
    if (const auto index = text::toInteger(host::chosenValue(answer))) {
        tmrecord = listarec.get()[static_cast<std::size_t>(*index)];
        askToStop(*this);
    }
}

py::object Browser::stopRecordConfirmation(host::Flag confirmed) {
    const auto path = RecordTimer(*tmrecord).path();
    if (!confirmed || !path || host::attemptOr(true, [&] { return stopRecordingsInto(*this, *path); }))
        return py::none();
    return py::bool_(false);
}

std::optional<std::string> Browser::devcras(host::Flag wantsNewest) {
    const auto logs = findCrashLogs();
    craslogs = logs;
    if (!wantsNewest || logs.empty())
        return std::nullopt;
    return logs.front();
}

void Browser::askToDeleteCrashLogs() {
    devcras({false});
    const auto count = craslogs.get().size();
    if (count == 0) {
        tell({.kind = Kind::Information, .text = noCrashLogsText()});
        return;
    }
    tell({.kind = Kind::Question,
          .text = fmt::format("{} {} {}:\n{}\n{}", _("Delete crashlogs"), count, _("file(s)"), kCrashLogs,
                              _("You are sure to delete .log files?"))},
         "cbborralogs");
}

void Browser::cbborralogs(host::Flag confirmed) {
    if (!confirmed)
        return;
    const bool gone = deleteCrashLogs();
    tell({.kind = gone ? Kind::Information : Kind::Error,
          .text = fmt::format("{}:\n{}\n{}", _("Delete crashlogs"), kCrashLogs,
                              gone ? _("Have been deleted!") : _("Could not be deleted!")),
          .title = _("Del crashlogs")});
}

void Browser::saveProcessRows() {
    constexpr const char* kLog = "/tmp/InfoKro.log";

    TimerActualizar.stop();
    auto log = " ******** KroInfoLog " + text::replaceAll(describe({{"date"}}), "\n", "") + "*************\n";
    for (int row = 0, count = listaproc.size(); row < count; ++row)
        log += listaproc.key(row);

    if (files::replace(kLog, log, files::Links::Refuse))
        tell({.kind = Kind::Information,
              .text = _("Log File saved to") + ":\n\n" + kLog,
              .title = _("Save to file")});
    else
        tell({.kind = Kind::Error, .text = _("Error by writing log file !!!"), .title = _("InfoKro")});
    TimerActualizar.once(kRefreshPeriod);
}

}  // namespace panel
