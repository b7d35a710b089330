#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/host/python.hpp"

/// Typed names for the widgets of a screen. `create` makes the host's widget and stores it in the screen.
namespace host {

class Widget {
public:
    Widget(py::handle screen, const char* name) : screen_(screen), name_(name) {}

    void show() const;
    void hide() const;
    void setVisible(bool visible) const;

    /// The host's widget.
    py::object object() const;
    /// Stores a widget that was made elsewhere.
    void adopt(py::handle widget) const;

protected:
    py::handle screen() const { return screen_; }

private:
    py::handle screen_;
    const char* name_;
};

template <class... Widgets>
void show(const Widgets&... widgets) {
    (widgets.show(), ...);
}

template <class... Widgets>
void hide(const Widgets&... widgets) {
    (widgets.hide(), ...);
}

struct TextWidget : Widget {
    using Widget::Widget;

    void setText(std::string_view text) const;
    std::string text() const;
};

struct Label : TextWidget {
    using TextWidget::TextWidget;
    void create(std::string_view text = "") const;
};

struct Button : TextWidget {
    using TextWidget::TextWidget;
    void create(std::string_view text) const;
};

/// A source: the skin chooses how it is rendered.
struct StaticText : TextWidget {
    using TextWidget::TextWidget;
    void create(std::string_view text) const;
};

/// A text of several pages.
struct ScrollLabel : TextWidget {
    using TextWidget::TextWidget;

    void create(std::string_view text = "") const;
    void pageUp() const;
    void pageDown() const;
    void lastPage() const;
};

struct Pixmap : Widget {
    using Widget::Widget;

    void create() const;
    /// Replaces the skin's picture.
    void load(std::string_view path) const;
};

struct MovingPixmap : Widget {
    using Widget::Widget;
    void create() const;
};

struct ProgressBar : Widget {
    using Widget::Widget;

    void create() const;
    void setPercent(int percent) const;
};

/// Any of the host's list boxes. Its selection moves only once the skin has been applied.
struct List : Widget {
    using Widget::Widget;

    /// A list of plain text rows.
    void create(py::handle rows) const;
    void setRows(py::handle rows) const;
    /// The selected row, or None.
    py::object current() const;
    int index() const;
    void select(int index) const;
};

/// An action of the host's key maps and the screen's method that handles it.
struct Binding {
    const char* action;
    const char* method;
};

struct ActionMap : Widget {
    using Widget::Widget;

    /// Maps are asked from the lowest priority up; without one, the host's default applies.
    void create(std::initializer_list<const char*> contexts, std::initializer_list<Binding> bindings,
                std::optional<int> priority = std::nullopt) const;
};

}  // namespace host
