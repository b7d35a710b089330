#pragma once

#include "common/host/attr.hpp"

namespace host {

/// The view of a skin converter that the host polls, and whose source carries the current service.
struct PollingConverter : Object {
    using Object::Object;

    static py::object base() { return from("Components.Converter.Converter", "Converter"); }
    static py::object pollBase() { return from("Components.Converter.Poll", "Poll"); }

    /// Setting either restarts the host's timer.
    Attr<bool> poll_enabled{self, "poll_enabled"};
    Attr<int> poll_interval{self, "poll_interval"};  ///< in milliseconds

    /// Runs the constructors of both bases.
    void initConverter(py::handle arguments) const {
        base().attr("__init__")(self, arguments);
        pollBase().attr("__init__")(self);
    }

    /// Whether a service is being shown and has information. False for a source of another kind.
    bool hasService() const {
        return attemptOr(false, [&] {
            const py::object service = self.attr("source").attr("service");
            return truthy(service) && truthy(service.attr("info")());
        });
    }

    /// Whether a change notice is about one particular thing, and that is not `topic`.
    bool concernsOnlyOthers(const py::tuple& notice, py::handle topic) const {
        return py::object(notice[0]).equal(self.attr("CHANGED_SPECIFIC")) && !topic.equal(notice[1]);
    }

    /// Hands a change notice on to the widget, which then reads the outputs.
    void passOn(py::handle notice) const { base().attr("changed")(self, notice); }
};

/// A read-only property that the method `getter` of a converter class computes, once for each change.
inline py::object cachedOutput(py::handle type, const char* getter) {
    return from("builtins", "property")(from("Components.Element", "cached")(type.attr(getter)));
}

}  // namespace host
