/*
 * Turns the cached document into the texts of a Forecast or an Outlook. `devinfowheather` and
 * `devinfowheatherExt` pick the chosen service and call its reader by name, with a parsed tree in
 * a capsule or, for Foreca, with the extract as text. The reader leaves the parsing to weather/
 * and gets its icons back through `kPictures`. AEMET's readers also need a second, hourly file
 * beside the cache.
 */
#include "common/text.hpp"
#include "python/capsule.hpp"
#include "python/functions.hpp"
#include "weather/aemet.hpp"
#include "weather/cache.hpp"
#include "weather/foreca.hpp"
#include "weather/msn.hpp"

namespace weather {
namespace {

constexpr char kTree[] = "root element";

constexpr Pictures kPictures{
    .ofSky = [](std::string_view sky) { return call<std::string>("gesImagen", sky); },
    .ofTemperature =
        [](std::string_view degrees) {
            // The degrees go in twice because `gesImagen` requires a first argument, which it
            // ignores once a temperature is given.
            return call<std::string>("gesImagen", degrees, "temperatura"_a = degrees);
        },
};

/// A reader's argument: a tree that this module parsed, or an element of the interpreter's `ElementTree`.
class Root {
public:
    // A tree from this module is borrowed, not copied, so the capsule must outlive the Root.
    // Anything else is copied as an `ElementTree` element, and fails if it lacks that shape.
    explicit Root(py::handle argument) : parsed_(unwrap<Tree>(argument, kTree)) {
        if (parsed_ == nullptr)
            copy(argument);
    }

    Element element() const { return (parsed_ != nullptr ? *parsed_ : copied_).root(); }

private:
    void copy(py::handle element) {
        copied_.open(host::textOf(element.attr("tag")));
        for (const auto& [name, value] : py::dict(element.attr("attrib")))
            copied_.addAttribute(host::textOf(name), host::textOf(value));
        // An element without text has None here. Text that follows a child, its `tail` in
        // `ElementTree`, is not carried over.
        copied_.addText(host::fromPython(element.attr("text")).value_or(""));
        for (const auto child : element)
            copy(child);
        copied_.close();
    }

    const Tree* parsed_;
    Tree copied_;
};

Tree parseFile(const std::string& path) {
    return Tree::parseFile(path, kLargestDocument);
}

py::object cachedRoot() {
    return wrap(parseFile(cachePath()), kTree);
}

/// Fails for bytes that are not UTF-8.
py::str cachedExtract() {
    return {readDocument(cachePath())};
}

// Serves for the Outlook too: both records have eleven texts, so an empty one looks the same.
py::tuple emptyRecord() {
    return toTuple(Forecast());
}

template <class Reader>
py::tuple orEmpty(Reader read) {
    return toTuple(host::attemptOr({}, read));
}

std::string capitalised(std::string_view name) {
    // The rest begins after the initial's own bytes, since a first letter such as "Á" takes two in
    // UTF-8. "MADRID" gives "Madrid".
    const auto initial = text::head(name, 1);
    return host::upper(initial) + host::lower(name.substr(initial.size()));
}

std::string unitLetter() {
    return call<std::string>("pongrados2");
}

}  // namespace

Forecast cachedForecast(py::handle extendido) {
    const py::tuple texts = call("devinfowheather", extendido);
    Forecast forecast;
    // `toTuple` walks the same `fieldsOf`, so each text returns to the field it came from as long
    // as both keep that order.
    for (std::size_t index = 0; auto* field : fieldsOf(forecast))
        *field = host::textOf(texts[index++]);
    return forecast;
}

py::object devinfowheather(py::handle extendido) {
    // The return type is spelled out because the branches give different types, an object from
    // `call` and a tuple.
    return host::attemptOr(emptyRecord(), [&]() -> py::object {
        switch (chosenService()) {
            case Service::Aemet: return call("devinfoaem", cachedRoot(), extendido);
            case Service::Foreca: return call("devinfofore", cachedExtract(), extendido);
            case Service::Msn: return call("devinfoopenw", cachedRoot(), extendido);
            default: return emptyRecord();
        }
    });
}

py::object devinfowheatherExt(py::handle extendido) {
    return host::attemptOr(emptyRecord(), [&]() -> py::object {
        switch (chosenService()) {
            case Service::Aemet: return call("devinfoaemExt", cachedRoot());
            case Service::Foreca: return call("devinfoforeExt", cachedExtract(), extendido);
            case Service::Msn: return call("devinfoopenwExt", cachedRoot());
            default: return emptyRecord();
        }
    });
}

py::tuple devinfoaem(py::handle xmlstring, host::Flag extendido) {
    // Parsed outside `orEmpty`, so an unreadable hourly file raises an error here, while a failure
    // further down gives empty texts. `devinfowheather` turns the error into empty texts as well.
    const auto hourly = parseFile(cache::kHourly);
    return orEmpty([&] {
        const Root daily(xmlstring);
        auto forecast =
            aemet::forecast({daily.element(), hourly.root()}, extendido, Moment::now(), kPictures);
        // The place comes from the settings, not from the documents; if it can't be read, the
        // whole forecast is empty.
        forecast.place = capitalised(firstEntry("aemetEntries", "city").cast<std::string>());
        return forecast;
    });
}

py::tuple devinfoaemExt(py::handle xmlstring) {
    const auto hourly = parseFile(cache::kHourly);
    const Root daily(xmlstring);
    // Nothing is caught here: `devinfowheatherExt` supplies the empty texts, and a direct caller
    // gets the error.
    return toTuple(aemet::outlook({daily.element(), hourly.root()}, Moment::now(), kPictures));
}

py::tuple devinfofore(py::handle xmlstring, host::Flag extendido) {
    return orEmpty([&] { return foreca::forecast(textOrEmpty(xmlstring), extendido, kPictures); });
}

py::tuple devinfoforeExt(py::handle xmlstring, host::Flag extendido) {
    return orEmpty([&] { return foreca::outlook(textOrEmpty(xmlstring), extendido, kPictures); });
}

py::tuple devinfoopenw(py::handle xmlstring, py::handle /*extendido*/) {
    // The temporary Root lasts until the whole expression ends, so its tree exists for as long as
    // the reader runs.
    return orEmpty(
        [&] { return msn::forecast(Root(xmlstring).element(), unitLetter(), Moment::now(), kPictures); });
}

py::tuple devinfoopenwExt(py::handle xmlstring) {
    return orEmpty([&] { return msn::outlook(Root(xmlstring).element(), unitLetter(), kPictures); });
}

}  // namespace weather
