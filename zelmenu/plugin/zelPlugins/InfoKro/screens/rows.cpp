#include "screens/rows.hpp"

#include <fmt/format.h>

#include "common/host/menu_plugin.hpp"
#include "common/host/receiver.hpp"
#include "state.hpp"

namespace panel {
namespace {

using host::Row;
using host::menu::scaled;

constexpr int kRecordingSectionIcon = 99;

std::string picture(std::string_view series, int number) {
    return fmt::format("{}{}{}{}-fs8.png", *carpetaimg, host::fullHd() ? "HD" : "", series, number);
}

/// The bar's colour grows more alarming as it fills. A recording's is red from the start.
int barPicture(double percent, std::optional<Icon> icon) {
    if (percent > 80 || icon == Icon::Recording)
        return 4;
    if (percent > 60)
        return 3;
    return percent > 35 ? 2 : 1;
}

void addGauge(Row& row, double percent, std::optional<Icon> icon) {
    constexpr int kTrackPicture = 0;
    constexpr double kPixelsPerPercent = 3;

    host::Area area{scaled(223), scaled(66, 1.4), scaled(100 * kPixelsPerPercent), scaled(13)};
    row.addPicture(area, picture("infoprogreso", kTrackPicture), Row::Drawing::CutOut);
    area.width = scaled(percent * kPixelsPerPercent);
    row.addPicture(area, picture("infoprogreso", barPicture(percent, icon)), Row::Drawing::Blended);
}

}  // namespace

py::list sectionRow(std::string_view title, int icon) {
    Row row(host::shown(title));
    row.addText({scaled(54), scaled(14), 1000, scaled(30)}, title);
    row.addPicture({scaled(1), scaled(1, 5), scaled(48), scaled(48)}, picture("info", icon),
                   Row::Drawing::Fitted);
    return row.entries();
}

py::list sectionRows(bool recording) {
    py::list rows;
    for (const auto& [title, description, page] : *listamenu) {
        const bool marked = recording && page == Page::Record;
        rows.append(sectionRow(title, marked ? kRecordingSectionIcon : static_cast<int>(page)));
    }
    return rows;
}

int sectionOf(Page page) {
    const auto entries = *listamenu;
    for (int index = static_cast<int>(entries.size()) - 1; index >= 0; --index) {
        if (std::get<Page>(entries[index]) == page)
            return index;
    }
    return kNoSection;
}

py::list infoRow(const InfoRow& info) {
    Row row(info.path ? host::toPython(*info.path) : host::shown(info.title));  // a path must stay exact
    row.addText({scaled(68), scaled(16, 1.1), scaled(1000), scaled(33)}, info.title);
    if (info.above)
        row.addText({0, scaled(43, 1.4), scaled(744), scaled(22)}, *info.above, Row::Align::Centre);
    if (info.left)
        row.addText({0, scaled(60, 1.4), scaled(216), scaled(30)}, *info.left, Row::Align::Right);
    if (info.right)
        row.addText({scaled(528, 1.4), scaled(60, 1.44), scaled(318), scaled(30)}, *info.right,
                    Row::Align::Left);
    if (info.below)
        row.addText({0, scaled(76, 1.54), scaled(744), scaled(25)}, *info.below, Row::Align::Centre);
    if (info.icon) {
        row.addPicture({5, scaled(1, 1), scaled(50), scaled(50)},
                       picture("list", static_cast<int>(*info.icon)), Row::Drawing::Fitted);
    }
    if (info.percent)
        addGauge(row, *info.percent, info.icon);
    return row.entries();
}

py::list processRow(std::string_view line) {
    Row row(host::shown(line));
    row.addText({5, 1, 1000, 33}, line);
    return row.entries();
}

void ListClass::initSections(py::handle rows, py::handle wrapsAround) const {
    initRowBox(rows, wrapsAround);
    setRowHeight(scaled(50, 1.6));
    setFonts(21, 17);
}

void ListClass::initInfoRows(py::handle rows, py::handle wrapsAround) const {
    initRowBox(rows, wrapsAround);
    setRowHeight(scaled(100));
    setFonts(18, 16);
}

void ListClass::initProcessRows(py::handle rows, py::handle wrapsAround) const {
    initRowBox(rows, wrapsAround);
    setRowHeight(scaled(29));
    setFonts(18, 16);
}

void ListClass::setFonts(int mainSize, int smallSize) const {
    const auto family = host::menu::regularFont();
    setFont(0, family, mainSize);
    setFont(1, family, smallSize);
}

}  // namespace panel
