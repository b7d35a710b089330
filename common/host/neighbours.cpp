#include "common/host/neighbours.hpp"

namespace host {

std::optional<LiveTv> LiveTv::running() {
    auto type = from("Screens.InfoBar", "InfoBar");
    py::object instance = py::getattr(type, "instance", py::none());
    if (instance.is_none())
        return std::nullopt;
    return LiveTv(std::move(type), std::move(instance));
}

void LiveTv::showMovies() const {
    type_.attr("showMovies")(instance_);
}

void LiveTv::openEventView() const {
    type_.attr("openEventView")(instance_);
}

py::object LiveTv::channelList() const {
    return instance_.attr("servicelist");
}

void LiveTv::open(py::handle screen) const {
    Screen(instance_).open(screen);
}

void LiveTv::tell(const Message& message) const {
    Screen(instance_).tell(message);
}

void quit(const Screen& opener, Quit how) {
    opener.open(from("Screens.Standby", "TryQuitMainloop"), how);
}

void openMenu(const Screen& opener, py::handle id, std::string_view title, const char* callback) {
    const auto screen = from("Screens.Menu", "Menu");
    const py::object menu = from("Screens.Menu", "findMenu")(id);
    if (!truthy(menu))
        return;
    opener.session.get().attr("infobar") = opener.self;
    Screen(opener.openThen(callback, screen, menu)).setTitle(title);
}

void runPlugin(const Screen& opener, std::string_view name) {
    py::list places;
    for (const char* place : {"WHERE_PLUGINMENU", "WHERE_MENU", "WHERE_EXTENSIONSMENU", "WHERE_EVENTINFO"})
        places.append(from("Plugins.Plugin", "PluginDescriptor").attr(place));

    for (const auto plugin : from("Components.PluginComponent", "plugins").attr("getPlugins")(places)) {
        if (textOf(plugin.attr("name")) == name) {
            plugin("session"_a = *opener.session);
            return;
        }
    }
}

void offer(const Screen& opener, std::string_view title, const std::vector<Offer>& choices,
           const char* callback) {
    py::list entries;
    py::list keys;
    for (const auto& [text, value, key] : choices) {
        entries.append(py::make_tuple(shown(text), value));
        keys.append(key);
    }
    opener.openThen(callback, from("Screens.ChoiceBox", "ChoiceBox"), "keys"_a = keys,
                    "title"_a = shown(title), "list"_a = entries);
}

std::string chosenValue(py::handle answer) {
    if (!truthy(answer))
        return {};
    const py::object value = answer[py::int_(1)];
    return truthy(value) ? textOf(value) : "";
}

}  // namespace host
