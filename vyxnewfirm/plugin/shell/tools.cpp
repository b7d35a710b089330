#include "shell/tools.hpp"

#include <fmt/format.h>

namespace firmware::shell {

std::optional<std::string> failureOf(const process::Command& command) {
    try {
        if (const int status = process::run(command); status != 0)
            return fmt::format("exit status {}", status);
        return std::nullopt;
    } catch (const std::system_error& error) {
        return error.what();
    }
}

process::Output outputOf(const process::Command& command) {
    try {
        return process::capture(command);
    } catch (const std::system_error&) {
        return {};
    }
}

std::string dateLine() {
    return outputOf({"date"}).text;
}

}  // namespace firmware::shell
