/*
 * Turns satellite positions into one wording, such as "19.2E", from two ways of counting. The list
 * file has signed tenths of a degree and is read through an XML handler that collects named
 * satellites; a transponder's position runs from 0 eastwards round the circle.
 */
#include "probes/satellites.hpp"

#include "common/text.hpp"
#include "common/xml.hpp"

namespace panel {
namespace {

/// The list counts tenths of a degree, negative to the west.
std::string listedPosition(std::string_view tenths) {
    // Splits off the last digit as the tenths: "192" gives "19.2E", "-50" gives "5.0W". For "-5"
    // only the sign is left in front, hence the "0" of "0.5W".
    const auto degrees = text::head(tenths, text::length(tenths) - 1);
    const bool west = degrees.starts_with('-');
    const auto whole = degrees.substr(west ? 1 : 0);
    return std::string(whole.empty() ? "0" : whole)
        .append(".")
        .append(tenths.substr(degrees.size()))
        .append(west ? "W" : "E");
}

class ListReader : public xml::Handler {
public:
    std::vector<Satellite> satellites;

    void open(std::string_view element, const xml::Attributes& attributes) override {
        // Counts every element, even those passed over, because close() counts each one back.
        if (++depth_ != kSatelliteDepth || element != "sat")
            return;
        auto name = attributes.find("name").value_or("");
        const auto position = attributes.find("position").value_or("");
        if (!name.empty() && !position.empty())
            satellites.push_back({listedPosition(position), std::move(name)});
    }

    void close() override { --depth_; }

private:
    static constexpr int kSatelliteDepth = 2;
    int depth_ = 0;
};

}  // namespace

std::optional<std::vector<Satellite>> readSatellites() {
    ListReader reader;
    if (!xml::readFile(kSatelliteList, reader))
        return std::nullopt;
    return std::move(reader.satellites);
}

std::string positionText(std::int64_t tenths) {
    constexpr std::int64_t kCircle = 3600;
    // Beyond 1800 the shorter way is west: 3550 becomes 3600 - 3550 = 50, so 5.0W. Exactly 1800
    // stays east.
    const bool west = tenths > kCircle / 2;
    return text::fromReal(static_cast<double>(west ? kCircle - tenths : tenths) / 10) + (west ? "W" : "E");
}

}  // namespace panel
