#include "common/host/screen.hpp"

#include <array>

namespace host {

void Timer::create() const {
    owner_.attr(name_) = from("enigma", "eTimer")();
}

void Timer::create(const char* method) const {
    create();
    connect(method);
}

void Timer::connect(const char* method) const {
    owner_.attr(name_).attr("callback").attr("append")(owner_.attr(method));
}

void Timer::once(std::chrono::milliseconds delay) const {
    owner_.attr(name_).attr("start")(delay.count(), true);
}

void Timer::stop() const {
    owner_.attr(name_).attr("stop")();
}

py::object Screen::base() {
    return from("Screens.Screen", "Screen");
}

void Screen::initScreen(py::handle owner) const {
    base().attr("__init__")(self, owner);
    self.attr("session") = owner;
}

void Screen::setTitle(std::string_view title) const {
    self.attr("setTitle")(shown(title));
}

void Screen::onShow(const char* hook) const {
    self.attr("onShow").attr("append")(method(hook));
}

void Screen::onLayoutFinish(const char* hook) const {
    self.attr("onLayoutFinish").attr("append")(method(hook));
}

void Screen::onClose(const char* hook) const {
    self.attr("onClose").attr("append")(method(hook));
}

bool Screen::gone() const {
    return !py::hasattr(self, "session");
}

py::object Screen::tell(const Message& message, const char* callback) const {
    constexpr std::array kTypes{"TYPE_YESNO", "TYPE_INFO", "TYPE_WARNING", "TYPE_ERROR"};

    const auto box = from("Screens.MessageBox", "MessageBox");
    const auto arguments =
        py::make_tuple(shown(message.text), box.attr(kTypes[static_cast<int>(message.kind)]));
    const py::dict options;
    if (message.timeout)
        options["timeout"] = message.timeout->count();
    if (message.defaultAnswer)
        options["default"] = *message.defaultAnswer;
    if (message.ignoresKeys)
        options["enable_input"] = false;

    auto dialog =
        callback ? openThen(callback, box, *arguments, **options) : open(box, *arguments, **options);
    if (message.title)
        Screen(dialog).setTitle(*message.title);
    return dialog;
}

}  // namespace host
