#pragma once

#include <string>
#include <system_error>

#include "common/files.hpp"
#include "common/text.hpp"

/// For the few files that the work can't go on without. The screens catch what is thrown here.
namespace firmware {

/// Throws the reason why the last system call on `path` failed.
[[noreturn]] inline void throwErrno(const std::string& path) {
    throw std::system_error(errno, std::generic_category(), path);
}

inline void require(const files::Outcome& outcome, const std::string& path) {
    if (!outcome)
        throw std::system_error(outcome.error(), path);
}

inline std::string readOrThrow(const std::string& path) {
    auto bytes = files::read(path, files::kSettings);
    if (!bytes)
        throwErrno(path);
    return std::move(*bytes);
}

/// One line for the user; the interpreter's errors go on with a traceback.
inline std::string reasonOf(const std::exception& error) {
    return std::string(text::before(error.what(), "\n"));
}

}  // namespace firmware
