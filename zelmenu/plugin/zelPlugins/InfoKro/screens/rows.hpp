#pragma once

#include <string_view>

#include "common/host/rows.hpp"
#include "pages/page.hpp"
#include "probes/info_row.hpp"

/// The browser's three lists and their rows.
namespace panel {

/// A page's title beside the icon with that number.
py::list sectionRow(std::string_view title, int icon);
/// A row for each entry of the page table.
py::list sectionRows(bool recording);

/// The page table has no entry for the page.
inline constexpr int kNoSection = -1;
int sectionOf(Page page);

py::list infoRow(const InfoRow& info);
/// A line of a command's output.
py::list processRow(std::string_view line);

struct ListClass : host::RowBox {
    using RowBox::RowBox;

    void initSections(py::handle rows, py::handle wrapsAround) const;
    void initInfoRows(py::handle rows, py::handle wrapsAround) const;
    void initProcessRows(py::handle rows, py::handle wrapsAround) const;

private:
    void setFonts(int mainSize, int smallSize) const;
};

}  // namespace panel
