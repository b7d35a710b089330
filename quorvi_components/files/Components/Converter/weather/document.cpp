#include "weather/document.hpp"

#include <array>
#include <stdexcept>

#include "common/files.hpp"
#include "common/text.hpp"
#include "weather/foreca.hpp"
#include "weather/tree.hpp"

namespace weather {
namespace {

/// Texts that a service's document always holds.
struct Signature {
    Service service;
    std::string_view marker;
    std::string_view secondMarker;
};

/// AEMET's comes last, because the others may name it as their source.
constexpr auto kSignatures = std::to_array<Signature>({
    {Service::Foreca, foreca::kFooter},
    {Service::Msn, "<weatherdata", "weatherlocationcode"},
    {Service::Msn, "</weather>", "<forecast_information>"},
    {Service::Aemet, "Agencia Estatal"},
});

Service authorOf(std::string_view bytes) {
    for (const auto& [service, marker, secondMarker] : kSignatures) {
        if (text::contains(bytes, marker) && text::contains(bytes, secondMarker))
            return service;
    }
    return Service::Unknown;
}

std::optional<std::string> bytesOf(const std::string& path) {
    return files::read(path, kLargestDocument);
}

bool isWellFormed(std::string_view bytes) {
    try {
        Tree::parse(bytes);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

std::string fromLatin1(std::string_view bytes) {
    std::string utf8;
    for (const unsigned char byte : bytes) {
        if (byte >= 0x80)
            utf8 += static_cast<char>(0xC0 | byte >> 6);
        utf8 += static_cast<char>(byte >= 0x80 ? byte & 0xBF : byte);
    }
    return utf8;
}

}  // namespace

bool isOversized(const std::string& path) {
    const auto status = files::status(path);
    return status && status->size > kLargestDocument;
}

std::string readDocument(const std::string& path) {
    auto bytes = bytesOf(path);
    if (!bytes)
        throw std::runtime_error("can't read " + path);
    return std::move(*bytes);
}

std::optional<Document> completeDocument(const std::string& path) {
    auto bytes = bytesOf(path).value_or("");
    const auto service = authorOf(bytes);
    if (service == Service::Unknown)
        return std::nullopt;

    // Foreca's marker follows all that is read. The others' stand at the top and say nothing of the end.
    if (service == Service::Foreca ? text::printable(bytes) == bytes : isWellFormed(bytes))
        return Document{service, std::move(bytes)};

    // The bytes stay in the encoding that they declare. AEMET's are Latin-1 even when they declare none.
    if (service == Service::Aemet && isWellFormed(bytes = fromLatin1(bytes)))
        return Document{service, std::move(bytes)};
    return std::nullopt;
}

}  // namespace weather
