#pragma once

#include <string>
#include <string_view>

#include "common/host/receiver.hpp"

namespace host {

/// A node of the configuration tree, for reading. Making one that the image doesn't define throws.
class Option {
public:
    /// At a dotted path, such as "av.aspect".
    explicit Option(std::string_view path) : node_(setting(path)) {}

    /// In a table of options, the one for the value that `selector` has.
    Option chosenBy(const Option& selector) const { return Option(py::object(node_[selector.value()])); }

    std::string text() const { return textOf(value()); }
    /// A truth value and a text of digits count as numbers too.
    int number() const { return py::int_(value()).cast<int>(); }
    bool isOn() const { return value().equal(py::bool_(true)); }

private:
    explicit Option(py::object node) : node_(std::move(node)) {}

    py::object value() const { return node_.attr("value"); }

    py::object node_;
};

}  // namespace host
