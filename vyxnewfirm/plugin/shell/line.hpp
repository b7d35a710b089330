#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Writing and reading shell command lines.
namespace firmware::shell {

/// `path` as one word whose wildcards the shell still expands, unless it holds anything else that is special.
std::string pattern(std::string_view path);
/// `path` as one word that names this very file.
std::string literal(std::string_view path);
/// `path` in a form that no tool takes for an option, whatever a wildcard at its start matches.
std::string operand(std::string_view path);

/// The commands of `line`: its pieces around each ";" that is neither quoted nor escaped.
std::vector<std::string_view> commands(std::string_view line);
/// The words of a simple command as its program gets them, wildcards expanded; none for any other line.
std::vector<std::string> arguments(const std::string& line);

}  // namespace firmware::shell
