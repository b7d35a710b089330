/*
 * Decides when a service's cache file is due for renewal or removal, and replaces it with a new
 * document of the right service.
 */
#include "weather/cache.hpp"

#include "common/files.hpp"
#include "common/text.hpp"
#include "weather/clock.hpp"
#include "weather/foreca.hpp"

namespace weather::cache {
namespace {

constexpr std::chrono::hours kStaleAfter{1};
constexpr std::chrono::hours kDeletedAfter{2};

}  // namespace

std::string_view nameFor(Service service) {
    switch (service) {
        case Service::Aemet: return "wf_aemetzel.xml";
        case Service::Foreca: return "wf_forezel.xml";
        default: return "weatherfore.xml";
    }
}

bool expire(Service service, const std::string& path) {
    // AEMET's daily file is judged by the age of the hourly one, but only path is deleted. At 90
    // minutes a cache is kept and fetched again; at two hours, or with a time in the future, it is
    // removed.
    const auto age = ageOf(service == Service::Aemet ? kHourly : path);
    if (age && reached(*age, kDeletedAfter))
        files::remove(path);
    return !age || reached(*age, kStaleAfter);
}

bool wouldSpoil(Service service, const std::string& path, const Document& document) {
    return service == Service::Foreca && document.service == service &&
           !text::contains(document.bytes, foreca::kTitle) && files::exists(path);
}

void install(Service service, const std::string& path, const Document& document, std::string (*degrees)()) {
    // Unknown accepts any service's document and stores its bytes as they came. degrees is called
    // for Foreca alone.
    if (document.service != service && service != Service::Unknown)
        return;
    files::replace(path,
                   service == Service::Foreca ? foreca::extractOf(document.bytes, degrees()) : document.bytes,
                   files::Links::Refuse);
}

}  // namespace weather::cache
