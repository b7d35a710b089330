#include "common/host/catalogue.hpp"

#include "common/host/receiver.hpp"
#include "common/text.hpp"

std::string _(std::string_view message) {
    if (message.empty())  // a catalogue keeps its header there
        return {};
    return host::textOf(host::global("_")(message));
}

namespace host {

// The GUI's catalogues live in the interpreter's gettext, not the C library's, and it reads os.environ.
Language useCatalogue(Module& module, const char* domain, std::string_view locale) {
    constexpr const char* kGuiDomain = "enigma2";

    const auto code = textOf(from("Components.Language", "language").attr("getLanguage")());
    const std::string letters(text::head(code, 2));
    from("os", "environ")["LANGUAGE"] = letters;

    const auto bindDomain = from("gettext", "bindtextdomain");
    bindDomain(kGuiDomain, folder("SCOPE_LANGUAGE"));
    from("gettext", "textdomain")(kGuiDomain);
    bindDomain(domain, pluginsFolder().append(locale));

    const auto translate = [domain](const py::object& message) {
        const py::object own = from("gettext", "dgettext")(domain, message);
        return own.equal(message) ? from("gettext", "gettext")(message) : own;
    };
    module.def("_", translate, "txt"_a);
    return {code, letters};
}

}  // namespace host
