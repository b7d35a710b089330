#include "probes/memory.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "common/files.hpp"
#include "common/text.hpp"
#include "common/translation.hpp"
#include "probes/command.hpp"

namespace panel {
namespace {

using Fields = std::vector<std::string_view>;

enum Column : std::size_t { kKind = 0, kTotal = 1, kUsed = 2, kFree = 3, kCache = 5 };

struct Kind {
    std::string_view token;
    std::string_view label;
    Icon icon;
};

constexpr Kind kRam{"Mem:", N_("Ram memory"), Icon::Ram};
constexpr Kind kSum{"Total:", N_("Total memory"), Icon::TotalMemory};
constexpr std::array kKinds{kRam, Kind{"Swap:", N_("Swap memory"), Icon::Swap}, kSum};

/// In bytes.
struct Amounts {
    std::int64_t total = 0;
    std::int64_t used = 0;
    std::int64_t free = 0;
};

/// The bytes that a field counts in KiB.
std::optional<std::int64_t> amount(const Fields& fields, std::size_t column) {
    constexpr std::int64_t kLargest = std::int64_t{1} << 34;  // beyond any receiver, and safe to add up
    const auto count = column < fields.size() ? text::toInteger(fields[column]) : std::nullopt;
    if (!count || *count > kLargest || *count < -kLargest)
        return std::nullopt;
    return *count * 1024;
}

/// The last value that `meminfo` gives for `name`, or 0; nothing when one is no number.
std::optional<std::int64_t> kernelAmount(std::string_view meminfo, std::string_view name) {
    std::optional<std::int64_t> value = 0;
    for (const auto line : text::lines(meminfo)) {
        const auto fields = text::words(line);
        if (value && std::ranges::find(fields, name) != fields.end())
            value = amount(fields, 1);
    }
    return value;
}

InfoRow row(std::string label, Icon icon, const Amounts& amounts) {
    return usageRow(std::move(label), icon, amounts.total, amounts.used,
                    _("Free") + " " + text::byteSize(amounts.free));
}

/// Adds each amount to `sums` as it is read.
std::optional<InfoRow> readLine(const Fields& fields, Amounts& sums) {
    const auto total = amount(fields, kTotal);
    if (!total)
        return std::nullopt;
    sums.total += *total;

    // The RAM line counts its cache as used.
    const auto cache = fields.size() > kCache ? amount(fields, kCache) : 0;
    const auto extra = fields[kKind] == kRam.token ? cache : 0;
    const auto used = amount(fields, kUsed);
    if (!used || !extra)
        return std::nullopt;
    sums.used += *used + *extra;

    const auto free = amount(fields, kFree);
    sums.free += free.value_or(0);
    if (!free || !cache)
        return std::nullopt;

    const auto* const kind = std::ranges::find(kKinds, fields[kKind], &Kind::token);
    const bool known = kind != kKinds.end();
    auto label = known ? _(kind->label) : text::replaceAll(fields[kKind], ":", "");
    if (*cache > 0)
        label += fmt::format(" - {}: {} ", _("Cache"), text::byteSize(*cache));
    return row(std::move(label), known ? kind->icon : Icon::OtherMemory, {*total, *used + *extra, *free});
}

}  // namespace

std::string memorySummary() {
    constexpr const char* kFailure = " err mem";

    const auto meminfo = files::read("/proc/meminfo", files::kFewLines);
    if (!meminfo)
        return kFailure;
    const auto total = kernelAmount(*meminfo, "MemTotal:");
    const auto free = kernelAmount(*meminfo, "MemFree:");
    if (!total || !free)
        return kFailure;
    if (*total <= 0)
        return {};

    const auto freeSize = text::byteSize(*free);
    return fmt::format("RAM {}: {} {} ({:.0f}%) {}", _("Free"),
                       text::before(text::before(freeSize, " "), "."), text::after(freeSize, " "),
                       wholePercent(static_cast<double>(*free), static_cast<double>(*total)),
                       text::byteSize(*total));
}

std::vector<InfoRow> memoryRows(std::string_view table) {
    std::vector<InfoRow> rows;
    Amounts sums;
    bool hasSum = false;
    for (const auto line : linesAfterHeading(table)) {
        const auto fields = text::words(line);
        hasSum = hasSum || (!fields.empty() && fields[kKind] == kSum.token);
        if (auto lineRow = readLine(fields, sums))
            rows.push_back(std::move(*lineRow));
    }
    if (!hasSum && sums.total != 0)
        rows.push_back(row(_(kSum.label), kSum.icon, sums));
    return rows;
}

}  // namespace panel
