#include "common/host/menu_plugin.hpp"

namespace host::menu {
namespace {

/// The plugin may answer with a real number, which a list box would refuse.
int pixels(const py::object& length) {
    return py::int_(length).cast<int>();
}

std::string model(bool displayName) {
    return from("Plugins.Extensions.tarvoMenu.hardinfo", "tipoModelo")(displayName).cast<std::string>();
}

}  // namespace

int scaled(double length) {
    return pixels(from(kModule, "fhd")(length));
}

int scaled(double length, double factor) {
    return pixels(from(kModule, "fhd")(length, factor));
}

std::string regularFont() {
    return textOf(from(kModule, "fontHD")("Regular"));
}

void drawScrollBar(py::handle screen) {
    from("Plugins.Extensions.tarvoMenu.sbar", "quorviSB")(
        "objectoself"_a = screen, "nombrelista"_a = "barrapix", "barra"_a = "barrapix", "altoitem"_a = 25,
        "imagen"_a = true);
}

void cleanMemory(const char* reason) {
    constexpr int kAllCaches = 3;
    from(kModule, "limpiamemoria")(kAllCaches, reason);
}

std::string modelName() {
    return model(true);
}

std::string brandKey() {
    return model(false);
}

std::optional<std::string> latestUpdates() {
    const auto store = from(kUpdatesModule, "guardatxt");
    const py::object result = from(kUpdatesModule, "devupdates")(false);
    const py::object news = result[py::int_(0)];
    if (news.is_none())
        return std::nullopt;

    // The news are worth showing even when the flash has no room for them.
    attempt([&] {
        if (const py::object data = result[py::int_(1)]; truthy(data))
            store(data);
    });
    return news.cast<std::string>();
}

}  // namespace host::menu
