#pragma once

#include "common/host/module.hpp"

namespace host {

/// Calls a function of this module. Like a Global it is looked up at each use, so a caller that rebinds the
/// name is honoured.
template <class Result = py::object, class... Args>
Result call(const char* function, Args&&... args) {
    [[maybe_unused]] const py::object answer = global(function)(std::forward<Args>(args)...);
    if constexpr (std::is_same_v<Result, bool>)
        return truthy(answer);
    else if constexpr (!std::is_void_v<Result>)
        return answer.cast<Result>();
}

template <class Signature>
class Function;

/// A typed name for such a call.
template <class Result, class... Args>
class Function<Result(Args...)> {
public:
    constexpr explicit Function(const char* name) : name_(name) {}

    Result operator()(const Args&... args) const { return call<Result>(name_, args...); }

private:
    const char* name_;
};

}  // namespace host
