#pragma once

#include <string>
#include <string_view>

/// The translation of `message` for the GUI's language, by the module's own function `_`.
/// Declared apart from the glue that defines it, so that logic can translate without seeing the interpreter.
std::string _(std::string_view message);

/// Marks a message in a table for the message template; it is translated where it is shown.
constexpr std::string_view N_(std::string_view message) {
    return message;
}
