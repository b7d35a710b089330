#include "common/host/lists.hpp"

#include <algorithm>

namespace host {

py::object ConfigList::screenBase() {
    return from("Components.ConfigList", "ConfigListScreen");
}

void ConfigList::create(py::handle rows) const {
    screenBase().attr("__init__")(screen(), rows);
}

py::object makeSelection(const std::vector<Choice>& choices, std::string_view initial) {
    py::list pairs;
    for (const auto& [value, label] : choices)
        pairs.append(py::make_tuple(value, shown(label)));
    return from("Components.config", "ConfigSelection")("default"_a = initial, "choices"_a = pairs);
}

void saveIfChanged(py::handle entry) {
    if (!truthy(entry.attr("isChanged")()))
        return;
    entry.attr("save")();
    from("Components.config", "configfile").attr("save")();
}

void SelectionList::create() const {
    adopt(from("Components.SelectionList", "SelectionList")());
}

void SelectionList::add(std::string_view label, std::string_view value, int index) const {
    object().attr("addSelection")(shown(label), value, index);
}

void SelectionList::toggle() const {
    object().attr("toggleSelection")();
}

void SelectionList::toggleAll() const {
    if (py::hasattr(object(), "toggleAllSelection"))
        object().attr("toggleAllSelection")();
    else
        toggle();  // the best that an older image can do
}

py::object SelectionList::selections() const {
    return object().attr("getSelectionsList")();
}

void FifoList::create() const {
    adopt(from("Screens.ServiceScan", "FIFOList")());
}

void FifoList::add(std::string_view line) const {
    object().attr("addItem")(shown(line));
}

void FifoList::fitToSkin() const {
    const auto heightOf = [](const py::object& size) { return size.attr("height")().cast<int>(); };
    const int room = heightOf(object().attr("instance").attr("size")());
    const int row = heightOf(object().attr("l").attr("getItemSize")());
    object().attr("len") = row > 0 ? std::max(room / row, 1) : 1;
}

}  // namespace host
