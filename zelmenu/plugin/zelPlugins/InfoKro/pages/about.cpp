/*
 * Builds the credits page as one string: heading, credit line, support line, two ruled blocks,
 * then the news if there is any.
 */
#include "pages/about.hpp"

#include <fmt/format.h>

#include "common/host/menu_plugin.hpp"
#include "probes/brands.hpp"
#include "state.hpp"

namespace panel {
namespace {

std::string block(std::string_view heading, std::string_view lines) {
    return fmt::format("{}\n{}\n{}\n\n\n", heading, std::string(75, '-'), lines);
}

std::string updatesBlock() {
    constexpr int kTries = 3;
    // Asks again after an empty answer and stops at the first one that holds news. An exception
    // isn't retried: it leaves the loop, and aboutPage then ends without this block.
    for (int tried = 0; tried < kTries; ++tried) {
        if (const auto news = host::menu::latestUpdates())
            return _("Last Updates") + ":\n" + *news;
    }
    return {};
}

}  // namespace

std::string credits() {
    return _("Made by the Quorvi project");
}

std::string aboutPage() {
    auto page = fmt::format("\n\n{}\n{}\n\n{} {}\n\n\n", _("Advanced system information"), credits(),
                            _("News and support"), supportText(host::attemptOr("", host::menu::brandKey)));
    page += block(_("The Quorvi team:"), _("The project's developers and skin designers") + "\n" +
                                             _("Its translators and packagers"));
    page += block(_("Greetings:"), _("To all betatesters and all forum moderators"));

    // Changes the shared setting itself, before the news is requested, so "en" stays in force
    // after the page is built.
    if (*lenguaje != "es")
        lenguaje = "en";
    return page + host::attemptOr("", updatesBlock);
}

}  // namespace panel
