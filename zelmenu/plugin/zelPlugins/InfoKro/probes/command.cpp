#include "probes/command.hpp"

#include <stdexcept>
#include <system_error>

#include "common/files.hpp"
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

/// A line cut in two would be shown as if whole.
process::Output wholeLines(process::Output output) {
    if (output.cut)
        output.text.resize(output.text.rfind('\n') + 1);
    return output;
}

std::string described(const process::Output& output) {
    const auto shown = orNoInfo(significant(output.text));
    return output.cut ? shown + "\n" + cutNotice() : shown;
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

process::Output run(const Pipeline& pipeline) {
    try {
        return wholeLines(process::capturePipeline(pipeline));
    } catch (const std::system_error&) {
        return {};
    }
}

std::string rawOutput(const Pipeline& pipeline) {
    return run(pipeline).text;
}

std::string output(const Pipeline& pipeline) {
    return std::string(significant(rawOutput(pipeline)));
}

std::string describe(const Pipeline& pipeline) {
    return described(run(pipeline));
}

std::optional<std::string> describeRegularFile(const std::string& path) {
    auto head = files::readHead(path, process::kMostOutput);
    if (!head)
        return std::nullopt;
    return described(wholeLines({.text = std::move(head->bytes), .cut = head->cut}));
}

std::string describeFile(const std::string& path) {
    return describeRegularFile(path).value_or(_("No info avaiable"));
}

std::string cutNotice() {
    return _("(cut here: there is more than the panel can show)");
}

std::vector<std::string_view> linesAfterHeading(std::string_view output) {
    std::vector<std::string_view> lines;
    for (auto rest = text::after(output, "\n"); !rest.empty(); rest.remove_prefix(lines.back().size()))
        lines.push_back(rest.substr(0, text::before(rest, "\n").size() + 1));
    return lines;
}

}  // namespace panel
