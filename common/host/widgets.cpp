#include "common/host/widgets.hpp"

namespace host {

void Widget::show() const {
    object().attr("show")();
}

void Widget::hide() const {
    object().attr("hide")();
}

void Widget::setVisible(bool visible) const {
    visible ? show() : hide();
}

py::object Widget::object() const {
    return screen_[name_];
}

void Widget::adopt(py::handle widget) const {
    screen_[name_] = widget;
}

void TextWidget::setText(std::string_view text) const {
    object().attr("setText")(shown(text));
}

std::string TextWidget::text() const {
    return textOf(object().attr("getText")());
}

void Label::create(std::string_view text) const {
    adopt(from("Components.Label", "Label")(shown(text)));
}

void Button::create(std::string_view text) const {
    adopt(from("Components.Button", "Button")(shown(text)));
}

void StaticText::create(std::string_view text) const {
    adopt(from("Components.Sources.StaticText", "StaticText")(shown(text)));
}

void ScrollLabel::create(std::string_view text) const {
    adopt(from("Components.ScrollLabel", "ScrollLabel")(shown(text)));
}

void ScrollLabel::pageUp() const {
    object().attr("pageUp")();
}

void ScrollLabel::pageDown() const {
    object().attr("pageDown")();
}

void ScrollLabel::lastPage() const {
    object().attr("lastPage")();
}

void Pixmap::create() const {
    adopt(from("Components.Pixmap", "Pixmap")());
}

void Pixmap::load(std::string_view path) const {
    object().attr("instance").attr("setPixmapFromFile")(path);
}

void MovingPixmap::create() const {
    adopt(from("Components.Pixmap", "MovingPixmap")());
}

void ProgressBar::create() const {
    adopt(from("Components.ProgressBar", "ProgressBar")());
}

void ProgressBar::setPercent(int percent) const {
    object().attr("setValue")(percent);
}

void List::create(py::handle rows) const {
    adopt(from("Components.MenuList", "MenuList")(rows));
}

void List::setRows(py::handle rows) const {
    object().attr("setList")(rows);
}

py::object List::current() const {
    return object().attr("getCurrent")();
}

int List::index() const {
    return object().attr("getSelectedIndex")().cast<int>();
}

void List::select(int index) const {
    object().attr("moveToIndex")(index);
}

void ActionMap::create(std::initializer_list<const char*> contexts, std::initializer_list<Binding> bindings,
                       std::optional<int> priority) const {
    py::list names;
    for (const char* context : contexts)
        names.append(context);

    const py::dict handlers;
    for (const auto& [action, method] : bindings)
        handlers[action] = screen().attr(method);

    const auto make = from("Components.ActionMap", "ActionMap");
    adopt(priority ? make(names, handlers, *priority) : make(names, handlers));
}

}  // namespace host
