#pragma once

#include <vector>

#include "common/host/screen.hpp"

/// The host's special lists: of settings, of things to tick, of the latest messages.
namespace host {

/// The list of a screen that also derives from the host's configuration screen.
struct ConfigList : List {
    using List::List;

    static py::object screenBase();
    /// Runs that base's constructor, which makes the widget.
    void create(py::handle rows) const;

    /// The row that lets the user change `entry`.
    template <class... Extra>
    static py::object row(std::string_view label, py::handle entry, const Extra&... extra) {
        return from("Components.config", "getConfigListEntry")(shown(label), entry, extra...);
    }
};

struct Choice {
    std::string value;
    std::string label;
};

/// A configuration entry that takes one of `choices`.
py::object makeSelection(const std::vector<Choice>& choices, std::string_view initial);
/// Writes the settings file, if `entry` differs from what it holds.
void saveIfChanged(py::handle entry);

struct SelectionList : Widget {
    using Widget::Widget;

    void create() const;
    /// Adds a ticked row.
    void add(std::string_view label, std::string_view value, int index) const;
    void toggle() const;
    void toggleAll() const;
    /// The ticked rows, each as (label, value, ...).
    py::object selections() const;
};

/// Shows the last few of the lines that it was given.
struct FifoList : Widget {
    using Widget::Widget;

    void create() const;
    void add(std::string_view line) const;
    /// Lets it keep as many lines as the skin has room for.
    void fitToSkin() const;
};

}  // namespace host
