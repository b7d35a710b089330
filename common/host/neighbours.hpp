#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/host/screen.hpp"

/// The GUI's other screens and plugins. Each is imported when it is wanted, which throws where it is missing.
namespace host {

/// The screen of live television.
class LiveTv {
public:
    /// Nothing before the GUI has made it.
    static std::optional<LiveTv> running();

    void showMovies() const;
    void openEventView() const;
    py::object channelList() const;
    /// Opens a screen through its session.
    void open(py::handle screen) const;
    /// Shows a message on top of whatever is on screen.
    void tell(const Message& message) const;

private:
    LiveTv(py::object type, py::object instance) : type_(std::move(type)), instance_(std::move(instance)) {}

    py::object type_;
    py::object instance_;
};

/// The codes of the GUI's quit screen.
enum class Quit { Reboot = 2, RestartGui = 3 };

void quit(const Screen& opener, Quit how);

/// Opens the menu `id` of the GUI's tree, if there is one; the opener's method `callback` gets its answer.
void openMenu(const Screen& opener, py::handle id, std::string_view title, const char* callback);

/// Runs the first plugin of the menus that has this name, if there is one.
void runPlugin(const Screen& opener, std::string_view name);

struct Offer {
    std::string text;
    std::string value;
    std::string key;  ///< the key of the remote control that picks it
};

/// Opens a list to choose from; the opener's method `callback` gets the pair (text, value), or None.
void offer(const Screen& opener, std::string_view title, const std::vector<Offer>& choices,
           const char* callback);
/// The value in such an answer; empty when nothing was chosen.
std::string chosenValue(py::handle answer);

}  // namespace host
