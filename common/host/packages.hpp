#pragma once

#include "common/host/python.hpp"

namespace host {

/// The GUI's package component, kept in an attribute of its owner. It runs one command at a time in the
/// background, reports each error line while the command still runs, and then its end, successful or not.
/// A command started while one runs is reported done at once, and never runs.
class Packages {
public:
    enum class Event { Done, Error, Other };

    Packages(py::handle owner, const char* name) : owner_(owner), name_(name) {}

    /// The owner's `method` gets each event and its parameter.
    void create(const char* method) const;
    void updateIndex() const;
    /// The host pastes `argument` into a shell command line as it stands.
    void install(std::string_view argument) const;
    bool running() const;
    /// Ends the command that runs; the component then reports it as done. With none running it does nothing:
    /// the host's component would report a command done that never ran, and then raise.
    void abandon() const;

    static Event classify(py::handle event);

private:
    py::handle owner_;
    const char* name_;
};

}  // namespace host
