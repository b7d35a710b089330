#include "functions.hpp"

#include "common/host/fetch.hpp"
#include "common/host/text_functions.hpp"
#include "common/text.hpp"
#include "pages/record.hpp"
#include "pages/system.hpp"
#include "pages/tuning.hpp"
#include "probes/command.hpp"
#include "probes/frequency.hpp"
#include "probes/memory.hpp"
#include "probes/temperature.hpp"
#include "probes/wording.hpp"
#include "screens/rows.hpp"

namespace panel {
namespace {

using namespace std::chrono_literals;
using OptionalText = std::optional<std::string>;

/// A text file from an FTP server, closed by a separator; None on any failure.
OptionalText devhtml(py::handle server, py::handle user, py::handle password, py::handle path) {
    const auto lines = host::fetchFtpLines({server, user, password}, path, 5s);
    if (!lines)
        return std::nullopt;

    std::string document;
    for (const auto& line : *lines)
        document.append(line).append("\n");
    const std::string rule(34, '-');
    return document + rule + "x" + rule;
}

/// A percentage as a text gauge.
std::string ponPorcen(py::handle percent) {
    return gauge(percent.cast<double>(), host::textOf(percent));
}

/// The recordings in progress.
py::list inforecord() {
    py::list entries;
    for (const auto& recording : runningRecordings()) {
        const double moment = now();
        entries.append(py::make_tuple(recording.title(), recording.channel, recording.beginText,
                                      recording.endText, recording.duration(), recording.timeLeft(moment),
                                      recording.timeElapsed(moment), recording.percentDone(moment),
                                      recording.path));
    }
    return entries;
}

/// Whether any recording runs.
bool grabando(py::handle screen) {
    return host::anyRecording(screen.attr("session"));
}

/// An info row.
py::list IniciaSelListEntryInfo(std::string title, OptionalText above, OptionalText left, OptionalText right,
                                OptionalText below, std::optional<Icon> icon, std::optional<double> percent,
                                OptionalText path) {
    return infoRow({std::move(title), std::move(above), std::move(left), std::move(right), std::move(below),
                    icon, percent, std::move(path)});
}

/// A section row.
py::list IniciaSelListEntry(std::string_view title, py::handle /*description*/, int icon) {
    return sectionRow(title, icon);
}

/// The index of a page's section, and the rows of all sections.
py::list cargalista(Page page, host::Flag recording) {
    return py::make_tuple(sectionOf(page), sectionRows(recording));
}

/// A frequency in the next smaller unit.
py::object ajustafr(py::handle frequency) {
    return frequency * py::int_(1000);
}

/// The UHF channel of a frequency.
py::object devchfr(double megahertz) {
    const auto channel = uhfChannel(megahertz);
    return channel ? py::cast(*channel) : host::toPython(kNoUhfChannel);
}

/// The description of a service.
std::string infocanal(const py::object& reference, py::handle /*info*/) {
    return channelPage(host::Reference(reference));
}

/// The output of a pipeline. Raises when a program can't be started.
py::str cargaosinfo(std::string_view line, host::Flag mayBeEmpty) {
    const auto result = process::capturePipeline(parsePipeline(line));
    const auto printed = significant(result.text);
    return mayBeEmpty ? host::shown(printed) : host::shown(orNoInfo(printed));
}

}  // namespace

void defineFunctions(host::Module& module) {
    const py::none none;
    host::defineDevStrTm(module);
    host::defineHumanizer(module);
    module.def("getTemperatura", temperatures)
        .def("getMemoria", memorySummary)
        .def("getTitulo", titleSuffix)
        .def("getPliInfo", boxFacts)
        .def("getKernelVersionString", kernelRelease)
        .def("devhtml", devhtml, "url"_a, "usuario"_a = "", "pwd"_a = "", "pcarpeta"_a = none)
        .def("ponPorcen", ponPorcen, "valor"_a)
        .def("normalizatam", megabytes, "cualo"_a)
        .def("inforecord", inforecord)
        .def("grabando", grabando, "selfse"_a)
        .def("IniciaSelListEntryLista", processRow, "texto1"_a)
        .def("IniciaSelListEntryInfo", IniciaSelListEntryInfo, "texto1"_a, "texto2"_a = none,
             "texto3"_a = none, "texto4"_a = none, "texto5"_a = none, "imagen1"_a = none, "progreso"_a = none,
             "ruta"_a = none)
        .def("IniciaSelListEntry", IniciaSelListEntry, "texto"_a, "info"_a, "numero"_a)
        .def("cargalista", cargalista, "valor"_a, "sigrabando"_a = false)
        .def("ajustafr", ajustafr, "frecu"_a)
        .def("devchfr", devchfr, "frecu"_a)
        .def("infocanal", infocanal, "servicio"_a, "sinfo"_a)
        .def("cargaosinfo", cargaosinfo, "orden"_a, "nulo"_a = false);
}

}  // namespace panel
