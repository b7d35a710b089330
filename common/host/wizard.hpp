#pragma once

#include "common/host/screen.hpp"

namespace host {

/// The view of a screen in the host's wizard framework, which runs the steps of an XML file.
struct Wizard : Screen {
    using Screen::Screen;

    static py::object base() { return from("Screens.WizardLanguage", "WizardLanguage"); }
    static py::object remoteControlBase() { return from("Screens.HelpMenu", "ShowRemoteControl"); }

    Attr<std::string> xmlfile{self, "xmlfile"};  ///< the step file; the host's constructor reads it

    /// Runs the constructors of both bases. The wizard shows neither a step count nor a slider.
    void initWizard(py::handle owner) const {
        base().attr("__init__")(self, owner, "showSteps"_a = false, "showStepSlider"_a = false);
        remoteControlBase().attr("__init__")(self);
    }

    void stepBack() const { base().attr("back")(self); }

    /// Ends the step that waits for asynchronous code, and goes on from the step `id`.
    void resumeAt(const char* id) const {
        self.attr("currStep") = self.attr("getStepWithID")(id);
        self.attr("afterAsyncCode")();
    }
};

}  // namespace host
