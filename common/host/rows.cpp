#include "common/host/rows.hpp"

#include <array>

#include "common/host/receiver.hpp"

namespace host {
namespace {

py::object content() {
    return from("enigma", "eListboxPythonMultiContent");
}

/// The keyword arguments that place an entry.
py::dict placed(const Area& area) {
    return py::dict("pos"_a = py::make_tuple(area.x, area.y),
                    "size"_a = py::make_tuple(area.width, area.height));
}

/// A list box turns its pages only while it has a selection.
void turnPage(const RowList& list, const char* move) {
    list.showSelection(true);
    list.object().attr(move)();
    list.showSelection(false);
}

}  // namespace

void Row::addText(const Area& area, std::string_view text) {
    const auto options = placed(area);
    options["font"] = 0;
    options["text"] = shown(text);
    entries_.append(from("Components.MultiContent", "MultiContentEntryText")(**options));
}

void Row::addText(const Area& area, std::string_view text, Align align) {
    constexpr std::array kFlags{"RT_HALIGN_LEFT", "RT_HALIGN_CENTER", "RT_HALIGN_RIGHT"};
    entries_.append(py::make_tuple(content().attr("TYPE_TEXT"), area.x, area.y, area.width, area.height, 0,
                                   from("enigma", kFlags[static_cast<int>(align)]), shown(text)));
}

void Row::addPicture(const Area& area, const std::string& path, Drawing drawing) {
    if (!fileExists(path))
        return;
    const auto options = placed(area);
    options["png"] = from("Tools.LoadPixmap", "LoadPixmap")(path);
    if (drawing == Drawing::Fitted)
        options["flags"] = from("enigma", "BT_SCALE") | from("enigma", "BT_KEEP_ASPECT_RATIO");

    const char* const entry =
        drawing == Drawing::CutOut ? "MultiContentEntryPixmapAlphaTest" : "MultiContentEntryPixmapAlphaBlend";
    entries_.append(from("Components.MultiContent", entry)(**options));
}

py::object RowBox::base() {
    return from("Components.MenuList", "MenuList");
}

void RowBox::initRowBox(py::handle rows, py::handle wrapsAround) const {
    base().attr("__init__")(self, rows, wrapsAround, content());
}

void RowBox::setRowHeight(int pixels) const {
    self.attr("l").attr("setItemHeight")(pixels);
}

void RowBox::setFont(int index, std::string_view family, int size) const {
    self.attr("l").attr("setFont")(index, from("enigma", "gFont")(family, size));
}

void RowList::create(py::handle type) const {
    adopt(type(py::list()));
}

int RowList::size() const {
    return static_cast<int>(py::len(object().attr("list")));
}

std::string RowList::key(int row) const {
    return textOf(object().attr("list")[py::int_(row)][py::int_(0)]);
}

void RowList::showSelection(bool shown) const {
    object().attr("selectionEnabled")(shown ? 1 : 0);
}

void RowList::selectPreviousWrapping() const {
    if (index() > 0)
        object().attr("up")();
    else if (size() > 0)
        select(size() - 1);
}

void RowList::selectNextWrapping() const {
    if (index() < size() - 1)
        object().attr("down")();
    else
        select(0);
}

void RowList::pageUp() const {
    turnPage(*this, "pageUp");
}

void RowList::pageDown() const {
    turnPage(*this, "pageDown");
}

}  // namespace host
