/*
 * Reworks the text of a settings file and writes it back. withFirstRun and adjusted take the whole
 * contents and return new ones, so they fit as the change that edit applies between reading and
 * writing. adjusted first surveys the lines, then comments out skins and sets the language.
 * skinEntries only reads.
 */
#include "restore/settings.hpp"

#include <array>
#include <filesystem>

#include "failure.hpp"
#include "places.hpp"

namespace firmware::settings {
namespace {

constexpr char kCopy[] = "/etc/enigma2/settings.back";

constexpr char kPrimarySkin[] = "config.skin.primary_skin";
constexpr char kOldPrimarySkin[] = "config.skin.old_primary_skin";
constexpr char kDisplaySkin[] = "config.skin.display_skin";
constexpr char kOldDisplaySkin[] = "config.skin.old_display_skin";
constexpr char kLeaveDefaultSkin[] = "config.misc.vyxnewfirms_skin_default";
constexpr char kLanguage[] = "config.osd.language";

// The initial values stand for a file that lacks the line: the default skin is then left alone,
// and the empty languageLine tells adjusted to append one.
struct Restored {
    std::string primarySkin = "/skin.xml";
    std::string displaySkin = "/skin.xml";
    bool leaveDefaultSkin = true;
    std::string languageLine;
};

Restored survey(std::string_view contents) {
    Restored found;
    for (const auto line : text::lines(contents)) {
        // A commented line has no effect in the GUI, so it must not decide anything here either.
        if (line.starts_with('#'))
            continue;
        if (text::contains(line, kLanguage))
            found.languageLine = line;
        if (!text::contains(line, "="))
            continue;
        // From "config.skin.primary_skin=Foo/skin.xml" the value is "Foo/skin.xml", and the path
        // becomes /usr/share/enigma2/Foo/skin.xml. When a key is repeated, the last line wins.
        const std::string value(text::between(line, "=", ""));
        if (text::contains(line, kPrimarySkin))
            found.primarySkin = places::kSkins + value;
        if (text::contains(line, kDisplaySkin))
            found.displaySkin = places::kSkins + ("display/" + value);
        if (text::contains(line, kLeaveDefaultSkin) && text::lowerAscii(value) == "false")
            found.leaveDefaultSkin = false;
    }
    return found;
}

/// Only the distribution's own skins are known to work with its next image.
bool isOwnSkin(const std::string& skin) {
    // The description lies beside the skin, as skin.info for skin.xml. A skin without one reads as
    // empty and so is not taken for an own skin.
    const auto description =
        files::read(text::replaceAll(skin, "skin.xml", "skin.info"), files::kFewLines).value_or("");
    return files::exists(skin) && text::contains(text::lowerAscii(description), "quorvi");
}

// Only the key is replaced, so the value stays readable behind it:
// "config.skin.primary_skin=Foo/skin.xml" becomes "# config.skin.old_primary_skin=Foo/skin.xml".
void commentOut(std::string& contents, const char* key, const char* newKey) {
    contents = text::replaceAll(contents, key, std::string("# ") + newKey);
}

}  // namespace

void edit(const std::string& path, const std::function<std::string(std::string)>& change) {
    // The change is complete before anything is written, so an exception from it leaves the file
    // as it was.
    const auto contents = change(readOrThrow(path));
    // An image may keep the settings as a link to another partition, and reads them through it.
    auto outcome = files::replace(path, contents, files::Links::Follow);
    // The next boot needs the edit, and nothing needs the copy that may have taken the last of the room.
    if (outcome.error() == std::errc::no_space_on_device && path == kFile && files::remove(kCopy))
        outcome = files::replace(path, contents, files::Links::Follow);
    require(outcome, path);
}

// A failed copy is passed over in silence, and edit may delete a good one to gain room, so nothing
// may count on finding it.
void keepCopy() {
    std::error_code ignored;
    std::filesystem::copy_file(kFile, kCopy, std::filesystem::copy_options::overwrite_existing, ignored);
}

std::string withFirstRun(std::string contents, bool firstRun) {
    using Spelling = std::pair<const char*, const char*>;
    constexpr std::array kSpellings{Spelling{"true", "false"}, Spelling{"True", "False"},
                                    Spelling{"TRUE", "FALSE"}};

    const auto line = [](const char* value) { return std::string("config.misc.firstrun=") + value; };
    // For firstRun false, "=True" turns into "=False" and "=true" into "=false". Contents without
    // the line come back unchanged; none is added.
    for (const auto& [yes, no] : kSpellings)
        contents = text::replaceAll(contents, line(firstRun ? no : yes), line(firstRun ? yes : no));
    return contents;
}

std::string adjusted(std::string contents, const std::string& language) {
    // This must come before the first commentOut, since survey skips lines that begin with "#".
    const auto restored = survey(contents);
    if (restored.leaveDefaultSkin || !isOwnSkin(restored.primarySkin))
        commentOut(contents, kPrimarySkin, kOldPrimarySkin);
    if (!files::exists(restored.displaySkin))
        commentOut(contents, kDisplaySkin, kOldDisplaySkin);
    // This also meets a line renamed just above, which then begins with "# # " and is still a
    // comment.
    commentOut(contents, kOldPrimarySkin, kOldPrimarySkin);
    commentOut(contents, kLeaveDefaultSkin, kLeaveDefaultSkin);

    const auto languageLine = kLanguage + ("=" + language);
    if (!restored.languageLine.empty())
        return text::replaceAll(contents, restored.languageLine, languageLine);
    // Without this line break, a last line "a=1" would run into the language line and spoil both.
    const bool lineOpen = !contents.empty() && !contents.ends_with('\n');
    return contents + (lineOpen ? "\n" : "") + languageLine;
}

std::vector<Entry> skinEntries(std::string_view contents) {
    constexpr std::string_view kRoot = "config.";

    std::vector<Entry> entries;
    for (const auto line : text::lines(contents)) {
        const auto key = text::before(line, "=");
        // The word may stand in the key or in the value. A line "config.plugins.Foo.skin=Bar"
        // gives the path "plugins.Foo.skin" and the value "Bar".
        const bool concernsSkin =
            text::contains(line, "config.plugins") && text::contains(text::lowerAscii(line), "skin");
        // A name such as "__class__" would lead out of the tree.
        if (concernsSkin && key != line && key.starts_with(kRoot) && !text::contains(key, ".__"))
            entries.push_back(
                {std::string(key.substr(kRoot.size())), std::string(text::trim(text::after(line, "=")))});
    }
    return entries;
}

}  // namespace firmware::settings
