#include "backup/command.hpp"

#include <algorithm>
#include <array>

#include "backup/packages.hpp"
#include "backup/vocabulary.hpp"
#include "failure.hpp"
#include "places.hpp"
#include "shell/line.hpp"
#include "shell/tools.hpp"

namespace firmware::backup {
namespace {

constexpr char kRecord[] = "/tmp/rutascopiar";  ///< the last list, for whoever wonders what was backed up
constexpr char kCamInUse[] = "/etc/.BinCamd";
constexpr char kReloadPlugin[] = "/usr/lib/enigma2/python/Plugins/Extensions/reloadPlugin";

/// The group of the CAMs has patterns for these already.
constexpr std::array kCommonCams{"CCcam", "oscam", "Oscam", "sbox"};
constexpr std::array kIfPresent{"/etc/vtuner.conf",      "/etc/openvpn",        "/etc/keys",
                                "/etc/varnibot/ipwhite", "/etc/varnibot/token", "/etc/varnibot/userid",
                                "/etc/hosts.known"};

/// The archiver's operands, each after a blank.
struct PathList {
    std::string words;

    void addName(std::string_view path) { words += " " + shell::literal(shell::operand(path)); }

    void addPatterns(std::string_view list, std::string_view separator = ",") {
        for (const auto path : text::split(list, separator)) {
            if (!path.empty())
                words += " " + shell::pattern(shell::operand(path));
        }
    }
};

void addGroups(PathList& paths, const Wishes& wishes) {
    const std::array taken{wishes.channels, wishes.pictures, wishes.cams, wishes.settings};
    for (std::size_t group = 0; group < std::min(taken.size(), wishes.groups.size()); ++group) {
        if (taken[group])
            paths.addPatterns(wishes.groups[group]);
    }
    if (!wishes.addOns && files::exists(kReloadPlugin))
        paths.addPatterns(std::string(kReloadPlugin) + "/*");
}

void addCamInUse(PathList& paths) {
    const auto name = text::join(text::lines(files::read(kCamInUse, files::kFewLines).value_or("")), "");
    if (!name.empty() && std::ranges::none_of(kCommonCams, [&](auto cam) { return name.starts_with(cam); }))
        paths.addName("/usr/bin/" + name);
}

/// What lies on a storage device survives the flash by itself.
void addCaches(PathList& paths, const Wishes& wishes) {
    if (wishes.epgCache.starts_with("/home"))
        paths.addName(wishes.epgCache);
    for (const auto& folder : wishes.piconFolders) {
        const bool survives = folder.starts_with("/media/") || folder.starts_with("/hdd/");
        const bool tooWide = folder == places::kSkins || folder == "/";
        if (!survives && !tooWide && !text::contains(paths.words, " " + shell::literal(folder) + " "))
            paths.addName(folder);
    }
}

void addExtraPaths(PathList& paths) {
    constexpr std::size_t kShortestList = 3;

    auto list = text::rewrite(readOrThrow(places::kExtraPaths), {{"\n", ","}, {"\r", ","}, {",,", ","}});
    if (text::length(list) >= kShortestList)
        paths.addPatterns(text::replaceAll(list, ",", " "), " ");
}

}  // namespace

std::string prepareCommand(const std::string& archive, const Wishes& wishes) {
    files::replace(kRecord, shell::dateLine(), files::Links::Refuse);

    PathList paths;
    addGroups(paths, wishes);
    if (wishes.cams)
        addCamInUse(paths);
    if (wishes.pictures)
        addCaches(paths, wishes);
    paths.words += wishes.addOnWords;
    if (wishes.extraPaths && files::exists(places::kExtraPaths))
        addExtraPaths(paths);

    require(files::write(places::kPackageList, packages::toRemember(packages::installedWhole())),
            places::kPackageList);
    paths.addName(places::kPackageList);
    for (const char* path : kIfPresent) {
        if (files::exists(path))
            paths.addName(path);
    }

    files::appendOrRecreate(kRecord, text::replaceAll(paths.words, "'", "\"") + "\n");
    return "tar -cvzf " + shell::literal(archive) + " " + paths.words;
}

std::vector<std::string> pathsOf(const std::string& command) {
    constexpr std::ptrdiff_t kLeadingWords = 3;  // the program, its options and the archive

    const auto words = shell::arguments(command);
    return {words.begin() + std::min(kLeadingWords, std::ssize(words)), words.end()};
}

}  // namespace firmware::backup
