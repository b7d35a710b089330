#pragma once

#include <functional>
#include <utility>

#include "common/host/module.hpp"

namespace host {

/// Makes a class as the `class` statement does, and stores it in the module.
py::object makeClass(Module& module, const char* name, std::initializer_list<py::handle> bases);

/// Builds a Python class that derives from the host's Python classes. Each method makes a `View` (an Object)
/// over the instance and calls a member function on it; `extra` are pybind11's argument names and defaults.
template <class View>
class Class {
public:
    Class(Module& module, const char* name, std::initializer_list<py::handle> bases)
        : type_(makeClass(module, name, bases)) {}

    template <class Value>
    Class& set(const char* name, Value&& value) {
        type_.attr(name) = std::forward<Value>(value);
        return *this;
    }

    template <class Member, class... Extra>
    Class& init(Member member, const Extra&... extra) {
        // pybind11 takes a function named "__init__" for a constructor of one of its own classes, and
        // crashes.
        return set("__init__", wrap("init", member, extra...));
    }

    template <class Member, class... Extra>
    Class& def(const char* name, Member member, const Extra&... extra) {
        return set(name, wrap(name, member, extra...));
    }

    const py::object& type() const { return type_; }

private:
    template <class Result, class Owner, class... Args, class... Extra>
    py::cpp_function wrap(const char* name, Result (Owner::*member)(Args...), const Extra&... extra) {
        return wrapAs<Args...>(name, member, extra...);
    }

    template <class Result, class Owner, class... Args, class... Extra>
    py::cpp_function wrap(const char* name, Result (Owner::*member)(Args...) const, const Extra&... extra) {
        return wrapAs<Args...>(name, member, extra...);
    }

    template <class... Args, class Member, class... Extra>
    py::cpp_function wrapAs(const char* name, Member member, const Extra&... extra) {
        const auto call = [member](py::handle self, Args... args) {
            return std::invoke(member, View(self), std::forward<Args>(args)...);
        };
        return py::cpp_function(call, py::name(name), py::is_method(type_), extra...);
    }

    py::object type_;
};

}  // namespace host
