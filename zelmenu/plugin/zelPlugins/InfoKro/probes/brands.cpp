#include "probes/brands.hpp"

#include <array>

#include "common/text.hpp"
#include "settings.hpp"

namespace panel {
namespace {

struct Brand {
    std::string_view word;
    std::string_view name;
};

/// Brands whose key is one word.
constexpr auto kBrands = std::to_array<Brand>({
    {"simbox", "Simbox"},
    {"alvora", "Alvora"},
    {"brenix", "Brenix"},
    {"calvio", "Calvio"},
    {"dunmar", "Dunmar"},
    {"elvaro", "Elvaro"},
    {"fenoria", "Fenoria"},
    {"galdor", "Galdor"},
    {"helvix", "Helvix"},
    {"ismara", "Ismara"},
    {"jorvan", "Jorvan"},
    {"kelvora", "Kelvora"},
    {"lumarsat", "LumarSat"},
    {"mirvel", "Mirvel"},
    {"norvisat", "NorviSat"},
    {"ondaria", "Ondaria"},
    {"pradena", "Pradena"},
    {"rivanet", "RivaNet"},
});

/// Brands whose key also names the product line.
constexpr auto kBrandFamilies = std::to_array<Brand>({
    {"solvia", "Solvia"},
    {"torvex", "Torvex"},
    {"ulmara", "Ulmara"},
    {"velmor", "Velmor"},
});

std::string_view brandName(std::string_view key) {
    for (const auto& [word, name] : kBrands) {
        if (key == word)
            return name;
    }
    for (const auto& [word, name] : kBrandFamilies) {
        if (text::contains(key, word))
            return name;
    }
    return "Quorvi";
}

}  // namespace

std::string supportText(std::string_view brandKey) {
    return std::string(brandName(brandKey)).append(": ").append(settings::kSupportAddress);
}

}  // namespace panel
