#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/host/python.hpp"

/// Services (channels, files and streams) and the tuners that receive them.
/// A view over None can be made, and throws when it is asked anything.
namespace host {

/// A member of the host's `iServiceInformation`, such as "sProvider".
py::object serviceKey(const char* name);

/// A mapping of tuning parameters, such as "frequency".
class TuningData {
public:
    explicit TuningData(py::object data) : data_(std::move(data)) {}

    bool empty() const { return !truthy(data_); }
    /// With its codes in words and its numbers with units.
    TuningData readable() const;
    /// Fails when the host has no converter for readable().
    static void requireConverter();

    py::object value(const char* key) const { return data_[key]; }
    py::object valueOrNone(const char* key) const { return data_.attr("get")(key); }
    std::string text(const char* key) const { return textOf(value(key)); }
    /// Each key that has a value, with that value's text.
    std::vector<std::pair<std::string, std::string>> texts() const;

private:
    py::object data_;
};

/// What the GUI knows about the service that is playing.
class ServiceInfo {
public:
    explicit ServiceInfo(py::object info) : info_(std::move(info)) {}

    bool exists() const { return !info_.is_none(); }
    /// Throws when the information is not, or no longer, to be had.
    void require() const;

    int number(const char* key) const;
    /// A number, a text or "N/A"; the empty text over None.
    py::object value(py::handle key) const;
    /// Tenths of a degree east; nothing unless the service comes from a satellite.
    std::optional<int> orbitalPosition() const;

private:
    py::object info_;
};

/// The tuner that receives the service that is playing.
class Frontend {
public:
    explicit Frontend(py::object frontend) : frontend_(std::move(frontend)) {}

    /// A fresh reading, such as "tuner_signal_power", as a whole percentage.
    std::int64_t percent(const char* reading) const;
    TuningData tuning() const;

private:
    py::object frontend_;
};

/// What the channel database holds about a service, whether or not it is playing.
class ServiceEntry {
public:
    ServiceEntry(py::object reference, py::object info)
        : reference_(std::move(reference)), info_(std::move(info)) {}

    /// Throws for a service that the GUI doesn't know.
    TuningData transponder() const;

private:
    py::object reference_;
    py::object info_;
};

/// The address of a service.
class Reference {
public:
    explicit Reference(py::object reference) : reference_(std::move(reference)) {}

    std::string text() const;
    std::string name() const;
    bool isGroup() const;
    /// The member of a group that can be received now.
    Reference bestPlayable() const;
    ServiceEntry lookUp() const;
    /// The pairs (reference text, name) of a bouquet's services; none for anything else.
    py::list members() const;

private:
    py::object reference_;
};

/// The host's objects for one service; each may be None.
struct Service {
    py::object reference = py::none();
    py::object info = py::none();
    py::object frontend = py::none();

    static Service playing(py::handle session);
    static Service at(py::handle reference);
};

/// A description of each tuner, from A on.
std::vector<std::string> tuners();

}  // namespace host
