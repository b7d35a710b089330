#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.hpp"
#include "image/arming.hpp"
#include "image/ledger.hpp"

namespace firmware {

/// The record's item that names the identity of the stick that it armed.
inline constexpr char kStickItem[] = "STICK";

/// Where the old image prepared the flashing, as its log tells.
struct FlashSite {
    std::string stick;      ///< mount point
    std::string folder;     ///< the model's folder on it
    bool isOnline = false;  ///< the image was to be flashed online, and nothing on the stick armed for it
    bool answered = false;  ///< a restore has since appended its items, having disarmed what it found
    std::string identity;   ///< of the stick that the record armed; empty when it names none
    ledger::Ledger ledger;  ///< which sticks may be armed, the record's and those that a backup went without

    /// The two joined; empty when the log names neither.
    std::string path() const;
};

/// Text from the stick, or from a program that read it, as the log may hold it: with no bracket that could
/// pose as one of the log's own items, no line break that could start one, and of a length that fits a line.
std::string loggable(std::string_view outside);

/// The log beside the archive. The old image starts it and the new one, which may be of another version,
/// reads and continues it, so its wording is fixed. A line that can't be written is lost without complaint.
class WizardLog {
public:
    explicit WizardLog(const std::string& backupFolder) : path_(backupFolder + "QuorvinewFirms.log") {}

    const std::string& path() const { return path_; }

    /// Starts the log anew with the date and `lines`, whole or not at all: a power cut must not lose a
    /// folder that the old log named, and the new one keeps.
    void start(const std::vector<std::string>& lines) const;
    void date() const;
    /// Starts on a line of its own, also after an item. An empty entry only ends the item's line.
    void line(std::string_view entry) const;
    void error(std::string_view message) const;
    /// Unlike a line, an item has its line break in front.
    files::Outcome items(const std::vector<std::string>& entries) const;
    /// Leaves a copy that the next backup will not overwrite.
    void keepCopy() const;

    /// Nothing when there is no log.
    std::optional<FlashSite> flashSite() const;

private:
    /// Whether the last line is open, as the record's last item leaves it.
    bool endsWithinLine() const;

    /// Beyond this it can be neither read nor copied: it is no log of ours.
    static constexpr std::size_t kLongest = files::kDocument;
    /// The log and its copy may lie on the stick, where a link could lead a write or a read elsewhere.
    static constexpr auto kNoLinks = files::Links::Refuse;

    std::string path_;
};

}  // namespace firmware
