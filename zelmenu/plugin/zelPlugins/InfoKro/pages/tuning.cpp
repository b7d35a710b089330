/*
 * Describes a service for the Tuning page, either the one playing or any other one. For the
 * playing service, Composer appends to a single string while it queries the service, so a failure
 * midway keeps the earlier lines. It tells files, streams and broadcasts apart by their reference,
 * and only broadcasts get signal, picture, identifiers and tuner data. channelPage has no live
 * signal to ask, so it works from the reference and the stored transponder.
 */
#include "pages/tuning.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "common/text.hpp"
#include "pages/frontend.hpp"
#include "probes/reference.hpp"
#include "probes/satellites.hpp"
#include "probes/transponder.hpp"
#include "probes/wording.hpp"

namespace panel {
namespace {

// Values of sAspect that are shown as 4:3. Any other number counts as 16:9.
constexpr std::array kNarrowAspects{1, 2, 5, 6, 9, 10, 13, 14};

struct Identifier {
    const char* label;
    const char* key;
    // Decides the layout: kGap keeps the next identifier on the same line, a line break closes it.
    const char* end;
};

constexpr auto kIdentifiers = std::to_array<Identifier>({
    {"VideoPID", "sVideoPID", kGap},
    {"AudioPID", "sAudioPID", "\n"},
    {"PCRPID", "sPCRPID", kGap},
    {"PMTPID", "sPMTPID", "\n"},
    {"TXTPID", "sTXTPID", kGap},
    {"TSID", "sTSID", kGap},
    {"ONID", "sONID", kGap},
    {"SID", "sSID", " :: \n"},
});

std::string referenceField(std::string_view reference) {
    return field(N_("Service reference"), reference);
}

std::string percentGauge(std::int64_t percent) {
    return gauge(static_cast<double>(percent), std::to_string(percent));
}

/// Writes the page step by step, so that a step that fails leaves what came before it.
class Composer {
public:
    Composer(const host::Service& service, const py::dict& satelliteNames)
        : reference_(service.reference),
          info_(service.info),
          frontend_(service.frontend),
          satelliteNames_(satelliteNames) {}

    const std::string& page() const { return page_; }

    void compose() {
        // Comes before anything is written: if it throws, the page is still empty and
        // playingServicePage shows its "not available" text.
        info_.require();
        const auto name = plainName(reference_.name());
        const auto provider = value("sProvider").cast<std::string>();
        page_ = field(N_("Channel"), name) + kGap + field(N_("Provider"), provider) + "\n";

        const auto reference = reference_.text();
        // Assigns instead of appending, because a file being played has no provider and its name
        // goes under another label. The other two branches keep the channel line.
        if (isFileReference(reference))
            page_ = field(N_("Playback"), name) + "\n" + field(N_("File"), referencedFile(reference)) + "\n";
        else if (isStreamReference(reference))
            page_ += streamLines(reference) + referenceField(reference) + "\n";
        else
            addBroadcast(reference);
    }

private:
    py::object value(const char* key) const { return info_.value(host::serviceKey(key)); }

    // Taken by value since a group's own reference is replaced by that of its best playable
    // member, marked as an alternative.
    void addBroadcast(std::string reference) {
        if (reference_.isGroup())
            reference = "(" + _("Alternatives") + ") " + reference_.bestPlayable().text();
        page_ += referenceField(reference) + "\n";
        addSignal();
        addPicture();
        for (const auto& [label, key, end] : kIdentifiers)
            page_ += fmt::format("{}-> {}{}", label, host::textOf(value(key)), end);
        addFrontend();
        page_ += "\n" + _("Press [BLUE] for floating window signal/quality/ber");
    }

    // All three readings are taken before the page grows, so a failed one leaves no partial signal
    // line. It does end the page there, as compose has no attempt of its own.
    void addSignal() {
        const auto quality = frontend_.percent("tuner_signal_quality");
        const auto power = frontend_.percent("tuner_signal_power");
        const auto errors = frontend_.percent("tuner_bit_error_rate");
        page_ += fmt::format("{} {} :: {} {}, {}% {}\n\n", _("Signal quality"), percentGauge(quality),
                             _("Intensity"), percentGauge(power), errors, _("of error"));
    }

    void addPicture() {
        const bool narrow =
            std::ranges::find(kNarrowAspects, info_.number("sAspect")) != kNarrowAspects.end();
        page_ += field(N_("Videoformat"), narrow ? "4:3" : "16:9");

        const auto pixels = [this](const char* key) {
            const int count = info_.number(key);
            // A size of zero is shown as -1, so a picture without known dimensions reads "-1x-1".
            return count != 0 ? count : -1;
        };
        const auto size = fmt::format("{}x{}", pixels("sVideoWidth"), pixels("sVideoHeight"));
        page_ += kGap + field(N_("Videosize"), size) + "\n";
    }

    void addFrontend() {
        // Rows, tuner names and position are all fetched ahead of the loop, so a failure in one of
        // them adds no rows.
        const auto rows = frontendRows(frontend_.tuning());
        const auto tuners = host::tuners();
        page_ += "\n";
        const auto position = orbitalPosition(info_);
        for (const auto& row : rows) {
            const auto shown = host::textOf(row.value);
            // Recognizes the first row by its address, which works only while the loop variable is
            // a reference. That row holds the tuner's letter and is replaced by the tuner's
            // description.
            if (&row == &rows.front())
                addTuner(shown, tuners, position);
            else
                page_ += field(row.label, _(shown)) + "\n";
        }
    }

    void addTuner(std::string_view letter, const std::vector<std::string>& tuners,
                  const std::string& position) {
        // "C" gives slot 2, which needs at least three tuners. A letter beyond D isn't found, and
        // npos fails the same bounds check, so both the tuner and the satellite are left out.
        const auto slot = std::string_view("ABCD").find(letter);
        if (slot >= tuners.size())
            return;
        page_ += tuners[slot] + "\n";

        const auto key = host::toPython(position);
        // Names are keyed by position text such as "19.2E". An unknown position stands in for its
        // own name.
        const auto satellite = satelliteNames_.contains(key) ? host::textOf(satelliteNames_[key]) : position;
        if (satellite.empty())
            return;
        page_ += field(N_("Service"), satellite);
        // A name that already contains the position isn't given it twice; otherwise " (19.2E)"
        // follows.
        page_ += text::contains(satellite, position) ? "\n" : " (" + position + ")\n";
    }

    host::Reference reference_;
    host::ServiceInfo info_;
    host::Frontend frontend_;
    // Held by reference, so the dictionary must outlive the Composer. playingServicePage meets
    // this by using it only within its own call.
    const py::dict& satelliteNames_;
    std::string page_;
};

}  // namespace

std::string orbitalPosition(const host::ServiceInfo& info) {
    const auto tenths = info.orbitalPosition();
    return tenths ? positionText(*tenths) : "";
}

std::string playingServicePage(const host::Service& service, const py::dict& satelliteNames) {
    Composer composer(service, satelliteNames);
    // The exception is dropped on purpose, and whatever compose had written by then becomes the
    // page.
    host::attempt([&] { composer.compose(); });
    return composer.page().empty() ? "\n" + _("Information not avaiable") : composer.page();
}

std::string channelPage(const host::Reference& reference) {
    const auto address = host::attemptOr("", [&] { return reference.text(); });
    if (isStreamReference(address)) {
        // A stream's name is the last part of its reference after a colon. The reference is
        // unescaped only for display, while streamLines gets it as it stands.
        return "\n" + field(N_("Channel"), text::split(address, ":").back()) + "\n" + streamLines(address) +
               referenceField(unescaped(address)) + "\n";
    }

    std::string page = "\n";
    // Name, reference and transponder each have their own attempt, so one that fails doesn't hide
    // the others.
    host::attempt([&] { page += field(N_("Channel"), plainName(reference.name())); });
    host::attempt([&] { page += "\n" + referenceField(reference.text()); });
    // Left outside the attempts so that its exception reaches the caller instead of passing for a
    // channel without transponder data.
    host::TuningData::requireConverter();
    host::attempt([&] {
        // Looked up before the line break is added, so an entry that isn't found leaves the page
        // as it was.
        const auto entry = reference.lookUp();
        page += "\n";
        page += transponderLines(entry.transponder().readable().texts());
    });
    return page;
}

}  // namespace panel
