#pragma once

#include <string>
#include <string_view>

#include "common/host/attr.hpp"
#include "common/host/widgets.hpp"

/// The host's multi-content list box, whose rows are made of texts and pictures.
namespace host {

/// In pixels, within a row.
struct Area {
    int x;
    int y;
    int width;
    int height;
};

/// A row: its key, then what it draws, from the bottom up. Every text is in the list's first font.
class Row {
public:
    enum class Align { Left, Centre, Right };
    enum class Drawing { CutOut, Blended, Fitted };

    explicit Row(py::handle key) { entries_.append(key); }

    void addText(const Area& area, std::string_view text);
    void addText(const Area& area, std::string_view text, Align align);
    /// Adds nothing when the file is missing.
    void addPicture(const Area& area, const std::string& path, Drawing drawing);

    const py::list& entries() const { return entries_; }

private:
    py::list entries_;
};

/// The view of a class that derives from the host's list box.
struct RowBox : Object {
    using Object::Object;

    static py::object base();

    void initRowBox(py::handle rows, py::handle wrapsAround) const;
    void setRowHeight(int pixels) const;
    void setFont(int index, std::string_view family, int size) const;
};

/// Such a list box as a widget of a screen.
struct RowList : List {
    using List::List;

    /// An empty list of the given class.
    void create(py::handle type) const;

    int size() const;
    /// The key of a row, as text.
    std::string key(int row) const;

    void showSelection(bool shown) const;
    void selectPreviousWrapping() const;
    void selectNextWrapping() const;
    /// Both leave the selection bar off.
    void pageUp() const;
    void pageDown() const;
};

}  // namespace host
