#include "common/host/receiver.hpp"

#include "common/text.hpp"

namespace host {

bool fileExists(std::string_view path) {
    return truthy(from("Tools.Directories", "fileExists")(path));
}

std::string folder(const char* scope) {
    return textOf(from("Tools.Directories", "resolveFilename")(from("Tools.Directories", scope)));
}

std::string pluginsFolder() {
    return folder("SCOPE_PLUGINS");
}

py::object setting(std::string_view path) {
    auto node = from("Components.config", "config");
    for (const auto name : text::split(path, "."))
        node = node.attr(toPython(name));
    return node;
}

bool fullHd() {
    return truthy(from("Plugins.Extensions.tarvoMenu.plugin", "esHD")());
}

std::string chooseSkin(std::string_view fullHdSkin, std::string_view hdSkin,
                       std::initializer_list<std::string_view> texts) {
    auto rest = fullHd() ? fullHdSkin : hdSkin;
    std::string skin;
    for (const auto value : texts) {
        skin.append(text::before(rest, "%s")).append(text::escapeXml(value));
        rest = text::after(rest, "%s");
    }
    return skin.append(rest);
}

}  // namespace host
