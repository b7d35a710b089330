#include "common/host/catalogue.hpp"

#include <array>

#include "common/host/receiver.hpp"
#include "common/text.hpp"

std::string _(std::string_view message) {
    if (message.empty())  // a catalogue keeps its header there
        return {};
    return host::textOf(host::global("_")(message));
}

namespace host {
namespace {

/// Where the interpreter's gettext looks for the language, in its order.
constexpr std::array kLanguageVariables{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

py::tuple languageNow() {
    const auto environment = from("os", "environ").attr("get");
    py::tuple values(kLanguageVariables.size());
    for (std::size_t index = 0; index < kLanguageVariables.size(); ++index)
        values[index] = environment(kLanguageVariables[index]);
    return values;
}

/// The interpreter's gettext seeks the catalogue on disk at each call, and a skin asks for its texts at every
/// poll. So the catalogue that it finds is kept, by domain, for as long as the language and the domain's
/// folder stay the same. Translates as `gettext.dgettext` does.
py::object translated(const py::dict& found, const py::tuple& language, const py::object& domain,
                      const py::object& message) {
    const auto folder = from("gettext", "bindtextdomain")(domain);
    const auto key = py::make_tuple(domain, folder, language);
    if (!found.contains(key))
        found[key] = from("gettext", "translation")(domain, folder, "fallback"_a = true);
    return found[key].attr("gettext")(message);
}

}  // namespace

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

    const auto translate = [domain, found = py::dict()](const py::object& message) {
        const auto language = languageNow();
        const auto own = translated(found, language, py::str(domain), message);
        return own.equal(message) ? translated(found, language, from("gettext", "textdomain")(), message)
                                  : own;
    };
    module.def("_", translate, "txt"_a);
    return {code, letters};
}

}  // namespace host
