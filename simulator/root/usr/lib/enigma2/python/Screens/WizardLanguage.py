from xml.etree import ElementTree

from Components.ActionMap import ActionMap
from Components.Label import Label
from Screens.Screen import Screen


class WizardLanguage(Screen):
    """Runs the steps of `xmlfile`, numbered from 1. A step with code waits for afterAsyncCode()."""

    def __init__(self, session, showSteps=True, showStepSlider=True):
        Screen.__init__(self, session)
        self.showSteps, self.showStepSlider = showSteps, showStepSlider
        self.steps = list(ElementTree.parse(self.xmlfile).getroot())
        self.currStep, self.history = 1, []
        self["text"] = Label()
        self["actions"] = ActionMap(["WizardActions"], {"ok": self.ok, "back": self.back}, -1)
        self.onLayoutFinish.append(self.afterAsyncCode)

    def getStepWithID(self, id):
        return [step.get("id") for step in self.steps].index(id) + 1

    def ok(self):
        if self.currStep == len(self.steps):
            self.markDone()
            self.close()
            return
        self.history.append(self.currStep)
        self.currStep += 1
        self.afterAsyncCode()
        if code := self.steps[self.currStep - 1].findtext("code"):
            exec(code.strip(), {"self": self})

    def back(self):
        if self.history:
            self.currStep = self.history.pop()
            self.afterAsyncCode()
        else:
            self.close()

    def afterAsyncCode(self):
        self["text"].setText(self.steps[self.currStep - 1].find("text").get("value"))

    def markDone(self):
        raise NotImplementedError("a wizard says for itself how it remembers that it is done")
