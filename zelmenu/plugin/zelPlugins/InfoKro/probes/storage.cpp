/*
 * Builds a usage row for each distinct volume whose space can be read. storageRows() translates
 * the descriptions and drops repeats, measure() asks for the space and words the row, and iconOf()
 * picks the icon from the mount point alone. That icon also decides whether the label starts with
 * "USB".
 */
#include "probes/storage.hpp"

#include <algorithm>
#include <array>

#include "common/files.hpp"
#include "common/text.hpp"
#include "probes/wording.hpp"

namespace panel {
namespace {

// Compared whole, not as prefixes, since "/" would otherwise claim every path.
constexpr std::array<std::string_view, 5> kInternalMountPoints{"/", "/dev", "/tmp", "/boot", "/media/cf"};

struct IconRule {
    std::string_view prefix;
    Icon icon;
};

constexpr auto kIconRules = std::to_array<IconRule>({
    {"/dev/hda", Icon::InternalStorage},
    {"/autofs/sd", Icon::UsbStorage},
    {"/dev/sd", Icon::UsbStorage},
    {"/media/usb", Icon::UsbStorage},
    {"/media/hdd", Icon::HardDisk},
    {"/dev/hdb", Icon::HardDisk},
});

Icon iconOf(std::string_view mountPoint) {
    // Trailing slashes go, so that "/media/cf/" matches its entry. The root is left alone, as
    // trimming would empty it.
    const auto name = mountPoint == "/" ? mountPoint : text::trimRight(mountPoint, "/");
    if (std::ranges::find(kInternalMountPoints, name) != kInternalMountPoints.end())
        return Icon::InternalStorage;
    for (const auto& [prefix, icon] : kIconRules) {
        if (mountPoint.starts_with(prefix))
            return icon;
    }
    return Icon::OtherStorage;
}

std::optional<InfoRow> measure(const std::string& label, const std::string& mountPoint) {
    const auto folder = mountPoint == "/" ? mountPoint : mountPoint + "/";
    const auto space = files::space(folder);
    if (!space)
        return std::nullopt;

    const auto icon = iconOf(mountPoint);
    // The text prefers the available space and falls back to the free space when that is 0. The
    // used part is always counted from the free space, so the two need not add up to the total.
    const auto free = space->available != 0 ? space->available : space->free;
    auto row = usageRow((icon == Icon::UsbStorage ? "USB " : "") + label + " - " + mountPoint, icon,
                        space->total, space->total - space->free, text::byteSize(free) + " " + _("Frees"));
    row.path = folder + "/";
    return row;
}

}  // namespace

std::vector<InfoRow> storageRows(const std::vector<Volume>& volumes) {
    std::vector<InfoRow> rows;
    std::vector<std::string> seen;
    for (const auto& [description, mountPoint] : volumes) {
        const auto label = text::replaceAll(_(description), "External", _("External"));
        if (std::ranges::find(seen, label) != seen.end())
            continue;
        // Noted before measuring, so a volume that can't be read still shuts out later ones with
        // its label.
        seen.push_back(label);
        if (auto row = measure(label, mountPoint))
            rows.push_back(std::move(*row));
    }
    return rows;
}

}  // namespace panel
