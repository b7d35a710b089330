#include "shell/line.hpp"

#include <wordexp.h>

#include "common/text.hpp"

namespace firmware::shell {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view kWildcards = "*?[]";
constexpr std::string_view kPatternCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+,:%*?[]";

std::string quoted(std::string_view path) {
    return "'" + text::replaceAll(path, "'", R"('\'')") + "'";
}

}  // namespace

std::string pattern(std::string_view path) {
    const bool plain = !path.empty() && path.find_first_not_of(kPatternCharacters) == npos;
    return plain ? std::string(path) : quoted(path);
}

std::string literal(std::string_view path) {
    return path.find_first_of(kWildcards) == npos ? pattern(path) : quoted(path);
}

std::string operand(std::string_view path) {
    const bool risky = path.starts_with('-') || path.find_first_of(kWildcards) == 0;
    return std::string(risky ? "./" : "").append(path);
}

std::vector<std::string_view> commands(std::string_view line) {
    constexpr char kUnquoted = '\0';

    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    char quote = kUnquoted;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char character = line[at];
        if (character == '\\' && quote != '\'') {
            ++at;
        } else if (quote != kUnquoted) {
            quote = character == quote ? kUnquoted : quote;
        } else if (character == '\'' || character == '"') {
            quote = character;
        } else if (character == ';') {
            pieces.push_back(line.substr(start, at - start));
            start = at + 1;
        }
    }
    pieces.push_back(line.substr(start));
    return pieces;
}

std::vector<std::string> arguments(const std::string& line) {
    wordexp_t expansion{};
    if (::wordexp(line.c_str(), &expansion, WRDE_NOCMD) != 0)
        return {};
    std::vector<std::string> words(expansion.we_wordv, expansion.we_wordv + expansion.we_wordc);
    ::wordfree(&expansion);
    return words;
}

}  // namespace firmware::shell
