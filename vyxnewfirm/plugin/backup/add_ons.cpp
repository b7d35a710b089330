#include "backup/add_ons.hpp"

#include <algorithm>
#include <filesystem>

#include "common/files.hpp"
#include "common/text.hpp"
#include "places.hpp"

namespace firmware::backup {
namespace {

constexpr char kImagePackages[] = "/etc/QuorviP";

/// The order matters: each removal works on what the one before has left.
std::string without(std::string_view original, std::initializer_list<const char*> pieces) {
    std::string rest(original);
    for (const char* piece : pieces)
        rest = text::replaceAll(rest, piece, "");
    return rest;
}

bool isLink(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_symlink(path, ignored);
}

bool holdsSkin(const std::string& folder) {
    return files::exists(folder + "/skin.xml") || files::exists(folder + "/skin_display.xml");
}

}  // namespace

std::string normalised(std::string_view names) {
    return without(names, {"quorvi_", "_quorvi", "-quorvi", "-hd", "-", "_hd", "_", "\n", " ",
                           "/usr/lib/enigma2/python/Plugins/Extensions/tarvoMenu/zelPlugins/",
                           "/usr/lib/enigma2/python/Plugins/SystemPlugins/",
                           "/usr/lib/enigma2/python/Plugins/Extensions", "/usr/share/enigma2/display/",
                           "/usr/share/enigma2/"});
}

std::string imageAddOns(std::string_view protectedNames) {
    auto packages =
        without(files::read(kImagePackages, files::kDocument).value_or(""),
                {"virtual/mipsel-oe-linux-gcc virtual/mipsel-oe-linux-compilerlibs virtual/libc"});
    packages = without(text::replaceAll(packages, " enigma2", ",enigma2"),
                       {"enigma2-plugin-skins-", "enigma2-plugin-systemplugins-",
                        "enigma2-plugin-extensions-zelmenu-", "enigma2-plugin-extensions-"});
    return "," + without(std::string(protectedNames) + packages, {" ", "\n", "\r"}) + ",";
}

std::vector<std::string> addOnFolders(const std::string& root) {
    auto names = files::list(root);
    std::erase_if(names, [&](const std::string& name) {
        const auto path = root + name;
        return name.starts_with('.') || isLink(path) || !files::isFolder(path) ||
               (root.starts_with(places::kSkins) && !holdsSkin(path));
    });
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace firmware::backup
