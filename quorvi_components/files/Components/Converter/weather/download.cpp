#include "weather/download.hpp"

#include "common/text.hpp"
#include "settings.hpp"
#include "weather/cache.hpp"
#include "weather/clock.hpp"

namespace weather {
namespace {

using namespace std::chrono_literals;

constexpr char kHourlyDownload[] = "/tmp/aemet_h.part";
constexpr char kPingResult[] = "/tmp/testinet.txt";

constexpr auto kRequestLimit = 4s;    ///< for a request that blocks the GUI
constexpr auto kNoticeableWait = 1s;  ///< a failure that blocked it this long is not repeated at once
constexpr auto kPatience = 1min;      ///< with a file that has stopped growing

/// Starts `wget`, whose answer goes to `target`: to a new file there, since wget itself would follow a link.
process::Child startWget(process::Command options, const std::string& address, const char* target) {
    auto file = files::createAnew(target);
    if (!file)
        throw std::system_error(errno, std::generic_category(), target);
    options.insert(options.begin(), "wget");
    options.insert(options.end(), {"-qO", "-", address});
    try {
        return process::Child(options, {.output = std::move(file)});
    } catch (const std::system_error&) {
        files::remove(target);
        throw;
    }
}

/// A process can be stopped wherever it hangs, even in the look-up of the host's name.
void fetch(const std::string& address, const char* target) {
    startWget({}, address, target).waitFor(kRequestLimit);
}

std::optional<Document> aemetDocument(const char* path) {
    auto document = completeDocument(path);
    return document && document->service == Service::Aemet ? std::move(document) : std::nullopt;
}

/// The daily cache is as old as the hourly document, which therefore must not be renewed without it.
bool storeHourly(const Document& hourly) {
    const auto dailyCache = std::string(cache::kFolder).append(cache::nameFor(Service::Aemet));
    if (files::exists(dailyCache) && files::exists(cache::kHourly) && !aemetDocument(Download::kFile))
        return false;
    return static_cast<bool>(files::replace(cache::kHourly, hourly.bytes, files::Links::Refuse));
}

}  // namespace

std::optional<std::string> Download::fetchAemet(std::string_view municipality) {
    // What a slow failure left behind holds off the next try, or the GUI would freeze at every poll.
    if (const auto age = ageOf(kHourlyDownload); age && !reached(*age, kPatience))
        return std::nullopt;

    const auto addressOf = [&](std::string_view path) {
        return text::fill("http://%s/xml/%s%s.xml", {settings::kAemetHost, path, municipality});
    };
    const auto start = std::chrono::steady_clock::now();
    auto daily = addressOf("municipios/localidad_");
    fetch(daily, kFile);
    fetch(addressOf("municipios_h/localidad_h_"), kHourlyDownload);

    const auto hourly = aemetDocument(kHourlyDownload);
    files::remove(kHourlyDownload);
    if (hourly && storeHourly(*hourly))
        return daily;
    if (std::chrono::steady_clock::now() - start >= kNoticeableWait)
        files::replace(kHourlyDownload, "", files::Links::Refuse);
    return std::nullopt;
}

std::string Download::startMsn(std::string_view search, std::string_view culture, std::string_view unit) {
    auto address = text::fill("http://%s/data.aspx?weadegreetype=%s&culture=%s&weasearchstr=%s&src=outlook",
                              {settings::kMsnWeatherHost, unit, culture, search});
    process_ = startWget({"-T2"}, address, kFile);
    return address;
}

std::string Download::startForeca(std::string_view site, std::string_view country, std::string_view city,
                                  std::string_view language, bool fahrenheit) {
    auto address = text::fill("%s/%s/%s?lang=%s&quick_units=%s",
                              {site, country, city, language, fahrenheit ? "us" : "metric"});
    process_ = startWget({}, address, kFile);
    return address;
}

std::optional<Document> Download::collect(const std::function<bool(const Document&)>& isRubbish) {
    reap();
    const auto age = ageOf(kFile);
    if (!age)
        return std::nullopt;
    auto document = completeDocument(kFile);
    if (document && isRubbish(*document))
        document.reset();
    if (document || reached(*age, kPatience) || isOversized(kFile))
        discard();
    return document;
}

void Download::discard() {
    process_.reset();
    files::remove(kFile);
}

void Download::reap() {
    if (process_ && !process_->running())
        process_.reset();
}

bool internetFound() {
    const auto result = text::join(text::lines(files::read(kPingResult, files::kFewLines).value_or("")), "");
    if (text::contains(result, "packets transmitted, 1 packets received"))
        return true;
    auto answer = files::createAnew(kPingResult);
    if (!answer)
        return false;
    // The shell leaves at once, so the ping is the init process's to reap.
    process::run(process::shell(
                     text::fill("ping -q -c 1 -s 6 -w 2 %s &", {process::quote(settings::kWeatherPingHost)})),
                 {.output = std::move(answer)});
    return false;
}

}  // namespace weather
