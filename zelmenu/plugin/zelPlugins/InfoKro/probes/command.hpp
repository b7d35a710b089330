#pragma once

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

/// All that the last program prints. A pipeline that can't be started prints nothing.
std::string rawOutput(const Pipeline& pipeline);
/// The significant part of that.
std::string output(const Pipeline& pipeline);
/// The significant part, or the words for there being none.
std::string describe(const Pipeline& pipeline);
/// The same for the text of a file.
std::string describeFile(std::string_view path);

/// The lines of `output` after its heading, each with its line end.
std::vector<std::string_view> linesAfterHeading(std::string_view output);

}  // namespace panel
