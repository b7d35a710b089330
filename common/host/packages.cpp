#include "common/host/packages.hpp"

namespace host {
namespace {

py::object component() {
    return from("Components.Opkg", "OpkgComponent");
}

}  // namespace

void Packages::create(const char* method) const {
    owner_.attr(name_) = component()();
    owner_.attr(name_).attr("addCallback")(owner_.attr(method));
}

void Packages::updateIndex() const {
    owner_.attr(name_).attr("startCmd")(component().attr("CMD_UPDATE"));
}

void Packages::install(std::string_view argument) const {
    owner_.attr(name_).attr("startCmd")(component().attr("CMD_INSTALL"), py::dict("package"_a = argument));
}

bool Packages::running() const {
    return attemptOr(false, [this] { return truthy(owner_.attr(name_).attr("isRunning")()); });
}

void Packages::abandon() const {
    if (!running())
        return;
    owner_.attr(name_).attr("stop")();
    owner_.attr(name_).attr("cmdFinished")(-1);
}

Packages::Event Packages::classify(py::handle event) {
    if (event.equal(component().attr("EVENT_DONE")))
        return Event::Done;
    return event.equal(component().attr("EVENT_ERROR")) ? Event::Error : Event::Other;
}

}  // namespace host
