#include "probes/emulation.hpp"

#include <fmt/format.h>

#include <array>
#include <filesystem>

#include "common/files.hpp"
#include "common/text.hpp"
#include "probes/command.hpp"
#include "probes/wording.hpp"

namespace panel {
namespace {

constexpr const char* kDaemonList = "/etc/.BinCamd";
constexpr const char* kRestartScript = "/etc/.CamdReStart.sh";
constexpr const char* kEcmStatus = "/tmp/ecm.info";

struct StatusFile {
    const char* path;
    std::string_view heading;
};

constexpr auto kOtherStatusFiles = std::to_array<StatusFile>({
    {"/tmp/emm.info", N_("EMM info")},
    {"/tmp/pid.info", N_("PID info")},
    {"/tmp/cardinfo", N_("Card info")},
});

bool isRegularFile(const char* path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::string notRunning() {
    return fmt::format(" ***{}*** {}", _("Not Running"), _("Press [YELLOW] to start"));
}

std::string daemonStates(std::string_view list) {
    const auto names = text::words(list);
    if (names.empty())
        return _("Emulation") + notRunning();

    auto states = text::rewrite(_("State of CAM"), {{" CCAM", ""}, {" CAM", ""}}) + ":";
    for (const auto name : names) {
        const bool running = !rawOutput({process::Command{"pidof", std::string(name)}}).empty();
        states += fmt::format("\n    • {}{}", name, running ? " [" + _("Running") + "]" : notRunning());
    }
    return states;
}

std::string statusBlocks() {
    // The daemon writes them, and anyone may leave a FIFO or a link to a device there instead.
    std::string blocks;
    if (const auto ecm = describeRegularFile(kEcmStatus))
        blocks = fmt::format("\n\n{}:\n{}\n", _("ECM info"), narrowBlanks(*ecm));
    for (const auto& [path, heading] : kOtherStatusFiles) {
        if (const auto status = describeRegularFile(path))
            blocks += fmt::format("\n{}:\n {}", _(heading), *status);
    }
    return blocks;
}

}  // namespace

Emulation probeEmulation() {
    const bool configured = isRegularFile(kDaemonList) && isRegularFile(kRestartScript);
    const auto states =
        daemonStates(configured ? files::read(kDaemonList, files::kFewLines).value_or("") : "");
    const auto blocks = statusBlocks();
    return {.text = states + blocks, .mayChange = configured || !blocks.empty()};
}

}  // namespace panel
