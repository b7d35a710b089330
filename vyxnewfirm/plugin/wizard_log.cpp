#include "wizard_log.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/text.hpp"
#include "shell/tools.hpp"

namespace firmware {
std::string FlashSite::path() const {
    const auto joined = stick + folder;
    // A zero byte, as a damaged log has them, would cut off the marker's name and leave another file's.
    return joined.find('\0') == std::string::npos ? text::replaceAll(joined, "//", "/") : "";
}

std::string loggable(std::string_view outside) {
    constexpr std::size_t kLongest = 256;
    constexpr std::string_view kCut = "...";

    const bool cut = text::length(outside) > kLongest;
    std::string shown(cut ? text::head(outside, kLongest - kCut.size()) : outside);
    std::ranges::replace_if(
        shown, [](unsigned char c) { return c < ' ' || c == 0x7F || c == '[' || c == ']'; }, '?');
    return cut ? shown.append(kCut) : shown;
}

void WizardLog::start(const std::vector<std::string>& lines) const {
    auto text = shell::dateLine();
    for (const auto& line : lines)
        text += line + "\n";
    // Written aside and renamed over the log, but only over a plain file or none: anything else in its place
    // is none of ours to replace, and refuses the write.
    struct stat facts {};
    if (::lstat(path_.c_str(), &facts) == 0 ? !S_ISREG(facts.st_mode) : errno != ENOENT) {
        files::write(path_, text, kNoLinks);
        return;
    }
    const auto successor = path_ + ".new";
    if (!files::write(successor, text, kNoLinks) || !files::flush(successor) ||
        !files::rename(successor, path_))
        files::remove(successor);
}

void WizardLog::date() const {
    files::append(path_, shell::dateLine(), kNoLinks);
}

void WizardLog::line(std::string_view entry) const {
    const bool joins = !entry.empty() && !entry.starts_with('\n') && endsWithinLine();
    files::append(path_, (joins ? "\n" : "") + std::string(entry) + "\n", kNoLinks);
}

bool WizardLog::endsWithinLine() const {
    const auto log = files::openRegularFile(path_, kNoLinks);
    struct stat facts {};
    char last = '\n';
    return log && ::fstat(log.number(), &facts) == 0 && facts.st_size > 0 &&
           ::pread(log.number(), &last, 1, facts.st_size - 1) == 1 && last != '\n';
}

void WizardLog::error(std::string_view message) const {
    line("->ERROR [" + std::string(message) + "]");
}

files::Outcome WizardLog::items(const std::vector<std::string>& entries) const {
    return files::append(path_, "\n" + text::join(entries, "\n"), kNoLinks);
}

void WizardLog::keepCopy() const {
    if (const auto log = files::read(path_, kLongest, kNoLinks))
        files::write(path_ + ".bk", *log, kNoLinks);
}

std::optional<FlashSite> WizardLog::flashSite() const {
    const auto log = files::read(path_, kLongest, kNoLinks);
    if (!log)
        return std::nullopt;
    // The restore names the folder that it disarmed in an item of its own, which the record never holds.
    const auto record = log->find("\n-> PATH[");
    const auto answer = log->find("\n-> USB PATH[");
    const auto fromRecord = record == std::string::npos ? "" : std::string_view(*log).substr(record);
    FlashSite site{
        .stick = std::string(text::between(*log, "USB[", "]")),
        .folder = std::string(text::between(*log, "PATH[", "]")),
        .isOnline = std::ranges::count(text::lines(*log), "-> FLASH-ONLINE") > 0,
        .answered = answer != std::string::npos && (record == std::string::npos || answer > record),
        .identity = std::string(text::between(fromRecord, std::string("\n-> ") + kStickItem + "[", "]"))};
    site.ledger = ledger::read(*log, record, site.identity);
    return site;
}

}  // namespace firmware
