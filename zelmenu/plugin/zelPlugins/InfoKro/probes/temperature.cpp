#include "probes/temperature.hpp"

#include <fmt/format.h>

#include <initializer_list>

#include "common/files.hpp"
#include "common/text.hpp"
#include "common/translation.hpp"

namespace panel {
namespace {

std::string part(std::string_view label, std::string_view degrees) {
    return fmt::format("{}: {}ºC", _(label), degrees);
}

/// One of the drivers' sensors, which count whole degrees.
struct Sensor {
    std::string reading;  ///< empty without a file
    std::string shown;
    bool failed = false;
};

/// Reads the first of `paths` that exists.
Sensor readSensor(std::string_view label, std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        if (!files::exists(path))
            continue;
        const auto reading = files::read(path, files::kFewLines);
        if (!reading || reading->empty())
            return {.failed = !reading};

        const auto digits = text::replaceAll(*reading, "\n", "");
        const auto degrees = text::toInteger(digits);
        return {.reading = *reading,
                .shown = degrees > 0 ? part(label, text::trim(digits)) : "",
                .failed = !degrees};
    }
    return {};
}

std::string thermalZone() {
    const auto reading = files::read("/sys/class/thermal/thermal_zone0/temp", files::kFewLines).value_or("");
    const auto millidegrees = text::toInteger(reading).value_or(0);
    if (millidegrees <= 0)
        return {};
    return part(N_("CPU"), fmt::format("{:.1f}", static_cast<double>(millidegrees) / 1000));
}

}  // namespace

std::string temperatures() {
    auto last = readSensor(N_("System"), {"/proc/stb/sensors/temp0/value", "/proc/stb/fp/temp_sensor"});
    auto parts = last.shown;
    if (!last.failed) {
        last = readSensor(N_("Processor"), {"/proc/stb/fp/temp_sensor_avs"});
        parts += last.shown;
    }
    // The kernel's thermal zone only stands in for a driver that has nothing to say.
    return last.reading.empty() ? parts + thermalZone() : parts;
}

}  // namespace panel
