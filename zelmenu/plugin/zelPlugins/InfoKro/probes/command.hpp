#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/process.hpp"

/// The image's tools as sources of text. No shell stands between.
namespace panel {

using Pipeline = std::vector<process::Command>;

/// Splits `line` at each "| ", and each piece into words by the shell's quoting rules, expanding nothing.
/// Throws std::invalid_argument for a quote or an escape that is left open.
Pipeline parsePipeline(std::string_view line);

/// The output without its final line feeds; empty when that leaves less than two characters.
std::string_view significant(std::string_view output);
/// `output`, or the words for there being none.
std::string orNoInfo(std::string_view output);

/// All that the last program prints; of an output that is cut, only the whole lines. A pipeline that can't
/// be started prints nothing.
process::Output run(const Pipeline& pipeline);
std::string rawOutput(const Pipeline& pipeline);
/// The significant part of that.
std::string output(const Pipeline& pipeline);
/// The significant part, or the words for there being none; and a line that says so when it is cut.
std::string describe(const Pipeline& pipeline);
/// The same for the text of a regular file, or of a link to one. Anything else may never end, or act on a
/// device, and is not read: nothing, as for a file that isn't there.
std::optional<std::string> describeRegularFile(const std::string& path);
/// The same, or the words for there being no text.
std::string describeFile(const std::string& path);
/// The line that ends a list or a text that is cut.
std::string cutNotice();

/// The lines of `output` after its heading, each with its line end.
std::vector<std::string_view> linesAfterHeading(std::string_view output);

}  // namespace panel
