#pragma once

#include "common/host/module.hpp"

namespace host {

template <class Signature>
class Function;

/// A typed name for a function of this module. Like a Global it is looked up at each use, so a caller that
/// rebinds the name is honoured.
template <class Result, class... Args>
class Function<Result(Args...)> {
public:
    constexpr explicit Function(const char* name) : name_(name) {}

    Result operator()(const Args&... args) const {
        [[maybe_unused]] const py::object answer = global(name_)(args...);
        if constexpr (std::is_same_v<Result, bool>)
            return truthy(answer);
        else if constexpr (!std::is_void_v<Result>)
            return answer.cast<Result>();
    }

private:
    const char* name_;
};

}  // namespace host
