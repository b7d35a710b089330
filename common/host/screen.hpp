#pragma once

#include <chrono>
#include <utility>

#include "common/host/attr.hpp"
#include "common/host/widgets.hpp"

namespace host {

/// One of the GUI's timers, kept in an attribute of its owner: once nothing holds it, it never fires.
class Timer {
public:
    Timer(py::handle owner, const char* name) : owner_(owner), name_(name) {}

    void create() const;
    /// Creates the timer and connects it.
    void create(const char* method) const;
    /// Adds the owner's `method` to what the timer calls.
    void connect(const char* method) const;

    void once(std::chrono::milliseconds delay) const;
    void stop() const;

private:
    py::handle owner_;
    const char* name_;
};

/// A message box.
struct Message {
    enum class Kind { Question, Information, Warning, Error };

    Kind kind;
    std::string text;
    std::optional<std::chrono::seconds> timeout;  ///< after which it answers by itself
    std::optional<bool> defaultAnswer;
    std::optional<std::string> title;
    bool ignoresKeys = false;
};

/// The base of every screen's view. Methods are named as text because the host calls them through Python.
struct Screen : Object {
    using Object::Object;

    /// The host's class, to derive from.
    static py::object base();

    Attr<py::object> session{self, "session"};

    /// Runs the host's constructor, and stores the session.
    void initScreen(py::handle owner) const;
    void setTitle(std::string_view title) const;

    void onShow(const char* hook) const;
    void onLayoutFinish(const char* hook) const;
    void onClose(const char* hook) const;

    /// For a callback that may outlive the screen: true once the host has cleared the instance.
    bool gone() const;

    /// Takes effect on the next turn of the main loop, which clears the instance. Nothing may be opened after
    /// it.
    template <class... Values>
    void close(Values&&... values) const {
        self.attr("close")(std::forward<Values>(values)...);
    }

    /// Opens a screen over this one and returns it at once.
    template <class... Args>
    py::object open(py::handle screen, Args&&... args) const {
        return session.get().attr("open")(screen, std::forward<Args>(args)...);
    }

    /// The same; this screen's method `callback` later gets the values that it closes with.
    template <class... Args>
    py::object openThen(const char* callback, py::handle screen, Args&&... args) const {
        return session.get().attr("openWithCallback")(method(callback), screen, std::forward<Args>(args)...);
    }

    /// Opens a message box, and returns it; the method `callback`, if any, gets its answer.
    py::object tell(const Message& message, const char* callback = nullptr) const;
};

}  // namespace host
