#include "probes/command.hpp"

#include <stdexcept>
#include <system_error>

#include "common/text.hpp"
#include "common/translation.hpp"

namespace panel {
namespace {

constexpr std::string_view kSeparators = " \t\r\n";

/// Removes the first byte of `rest`, which a quote or an escape has promised.
char take(std::string_view& rest) {
    if (rest.empty())
        throw std::invalid_argument("the command ends inside a quotation or after a backslash");
    const char first = rest.front();
    rest.remove_prefix(1);
    return first;
}

std::string takeQuoted(std::string_view& rest, char quote) {
    std::string quoted;
    for (char byte = take(rest); byte != quote; byte = take(rest)) {
        const bool escapes =
            quote == '"' && byte == '\\' && (rest.starts_with('"') || rest.starts_with('\\'));
        quoted += escapes ? take(rest) : byte;
    }
    return quoted;
}

std::string takeWord(std::string_view& rest) {
    std::string word;
    while (!rest.empty() && kSeparators.find(rest.front()) == std::string_view::npos) {
        const char byte = take(rest);
        if (byte == '\'' || byte == '"')
            word += takeQuoted(rest, byte);
        else
            word += byte == '\\' ? take(rest) : byte;
    }
    return word;
}

process::Command parseCommand(std::string_view rest) {
    process::Command command;
    while (!(rest = text::trimLeft(rest, kSeparators)).empty())
        command.push_back(takeWord(rest));
    return command;
}

}  // namespace

Pipeline parsePipeline(std::string_view line) {
    Pipeline pipeline;
    for (const auto piece : text::split(text::trim(line), "| "))
        pipeline.push_back(parseCommand(text::trim(piece)));
    return pipeline;
}

std::string_view significant(std::string_view output) {
    output = text::trimRight(output, "\n");
    return text::head(output, 1) == output ? std::string_view() : output;
}

std::string orNoInfo(std::string_view output) {
    return output.empty() ? _("No info avaiable") : std::string(output);
}

std::string rawOutput(const Pipeline& pipeline) {
    try {
        return process::capturePipeline(pipeline).text;
    } catch (const std::system_error&) {
        return {};
    }
}

std::string output(const Pipeline& pipeline) {
    return std::string(significant(rawOutput(pipeline)));
}

std::string describe(const Pipeline& pipeline) {
    return orNoInfo(output(pipeline));
}

std::string describeFile(std::string_view path) {
    return describe({process::Command{"cat", std::string(path)}});
}

std::vector<std::string_view> linesAfterHeading(std::string_view output) {
    std::vector<std::string_view> lines;
    for (auto rest = text::after(output, "\n"); !rest.empty(); rest.remove_prefix(lines.back().size()))
        lines.push_back(rest.substr(0, text::before(rest, "\n").size() + 1));
    return lines;
}

}  // namespace panel
