#pragma once

#include "common/host/python.hpp"

namespace host {

/// The module that this shared object was imported as.
py::handle thisModule();

/// A typed name for an attribute of a Python object, read and written like a variable.
template <class Value>
class Attr {
public:
    Attr(py::handle owner, const char* name) : owner_(owner), name_(name) {}

    /// For an attribute of this module; see Global.
    constexpr explicit Attr(const char* name) : name_(name) {}

    Attr(const Attr&) = default;
    Attr& operator=(const Attr&) = delete;  // would be ambiguous: write `a = *b`

    Value get() const {
        const py::object object = owner().attr(name_);
        if constexpr (std::is_same_v<Value, bool>)
            return truthy(object);
        else
            return object.cast<Value>();
    }
    Value operator*() const { return get(); }
    operator Value() const { return get(); }

    const Attr& operator=(const Value& value) const {
        owner().attr(name_) = value;
        return *this;
    }

    template <class Addend>
    const Attr& operator+=(const Addend& addend) const {
        Value sum = get();
        sum += addend;
        return *this = sum;
    }

private:
    py::handle owner() const { return owner_ ? owner_ : thisModule(); }

    py::handle owner_;
    const char* name_;
};

/// Module state that callers read and rebind by name: `inline const Global<int> mont{"mont"};`.
/// It holds only the name, so unlike a py::object it is safe in a static.
template <class Value>
using Global = Attr<Value>;

/// A typed view over a Python object, made for the length of one call. All state lives in the object.
struct Object {
    explicit Object(py::handle object) : self(object) {}

    /// One of the object's methods, truly bound, as the host's hooks and callbacks need it.
    py::object method(const char* name) const { return self.attr(name); }

    /// Calls a method by its name, so that a replacement of it is honoured.
    template <class... Args>
    py::object invoke(const char* name, Args&&... args) const {
        return method(name)(std::forward<Args>(args)...);
    }

    py::handle self;
};

}  // namespace host
