#pragma once

// The one way in for pybind11: the conversions below must be declared before its own are seen.

#include <pybind11/detail/descr.h>
#include <pybind11/pytypes.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace py = pybind11;

namespace host {

/// A parameter that takes any object and asks only whether it is true.
struct Flag {
    bool value = false;
    operator bool() const { return value; }
};

bool truthy(py::handle object);

/// Text for the interpreter. Bytes that are not UTF-8 become surrogate escapes, so a file name comes back
/// exact.
py::str toPython(std::string_view text);
/// Text for a widget: U+FFFD for the bytes that are not UTF-8.
py::str shown(std::string_view text);
/// The bytes of a str or bytes object; nothing for any other.
std::optional<std::string> fromPython(py::handle object);

}  // namespace host

namespace pybind11::detail {

template <class Type, class Enable>
class type_caster;

/// What pybind11 asks of a converter that holds a `Value` for the length of a call.
template <class Value>
struct value_caster {
    template <class>
    using cast_op_type = Value&&;
    operator Value&&() { return std::move(value); }

    Value value{};
};

template <>
class type_caster<std::string, void> {
public:
    static constexpr auto name = const_name("str");

    bool load(handle source, bool /*convert*/) {
        auto bytes = host::fromPython(source);
        if (bytes)
            value = std::move(*bytes);
        return bytes.has_value();
    }
    static handle cast(std::string_view text, return_value_policy, handle) {
        return host::toPython(text).release();
    }

    template <class Target>
    using cast_op_type = std::conditional_t<std::is_lvalue_reference_v<Target>, std::string&, std::string&&>;
    operator std::string&() { return value; }
    operator std::string&&() && { return std::move(value); }

protected:
    std::string value;
};

/// Fit for parameters only: the view is into the converter.
template <>
class type_caster<std::string_view, void> : public type_caster<std::string, void> {
public:
    template <class>
    using cast_op_type = std::string_view;
    operator std::string_view() const { return value; }
};

template <>
class type_caster<host::Flag, void> : public value_caster<host::Flag> {
public:
    static constexpr auto name = const_name("object");

    bool load(handle source, bool /*convert*/) {
        value = {host::truthy(source)};
        return true;
    }
};

/// An enumeration is a plain int to the interpreter, and may hold a number that has no name.
template <class Enum>
class type_caster<Enum, std::enable_if_t<std::is_enum_v<Enum>>> : public value_caster<Enum> {
public:
    static constexpr auto name = const_name("int");

    bool load(handle source, bool /*convert*/) {
        int overflow = 0;
        if (!PyLong_Check(source.ptr()))
            return false;
        this->value = static_cast<Enum>(PyLong_AsLongAndOverflow(source.ptr(), &overflow));
        return overflow == 0;
    }
    static handle cast(Enum number, return_value_policy, handle) {
        return PyLong_FromLong(static_cast<long>(number));
    }
};

}  // namespace pybind11::detail

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

using pybind11::literals::operator""_a;

namespace host {

/// `from module import name`, at this moment.
py::object from(const char* module, const char* name);
/// `str(object)`.
std::string textOf(py::handle object);

/// Letter case by Unicode's rules, which only the interpreter knows whatever the locale.
std::string upper(std::string_view text);
std::string lower(std::string_view text);

/// Runs a step whose failure the caller can live with: true when it ran to its end.
template <class Step>
bool attempt(Step&& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

/// What `probe` returns, or `fallback` when it fails.
template <class Probe>
std::invoke_result_t<Probe> attemptOr(std::invoke_result_t<Probe> fallback, Probe&& probe) {
    attempt([&] { fallback = probe(); });
    return fallback;
}

}  // namespace host
