from xml.etree import ElementTree

from Components.ActionMap import ActionMap
from Components.Label import Label
from Screens.MessageBox import MessageBox
from Screens.Screen import Screen

IN_STEP, AFTER = "before", "after"  # where a step's <code> runs: as the step is shown, or as OK leaves it


class _Step:
    def __init__(self, element):
        self.id, self.nextstep = element.get("id"), element.get("nextstep")
        self.text = element.find("text").get("value")
        self.code = {}  # source text and whether it waits for afterAsyncCode(), by place
        for code in element.iter("code"):
            place = code.get("pos", IN_STEP)
            if place not in (IN_STEP, AFTER) or place in self.code:
                raise ValueError(f"step {self.id!r}: a second or unknown <code pos={place!r}>")
            self.code[place] = ((code.text or "").strip(), code.get("async") == "yes")


class WizardLanguage(Screen):
    """Runs the steps of `xmlfile`, numbered from 1 in file order. A step is shown anew, and its code run again, every
    time the wizard comes back on top. Asynchronous code makes the wizard wait until afterAsyncCode() is called; keys
    still reach it meanwhile. OK on the step "end", or on the last step when it names no nextstep, marks the wizard done
    and closes it."""

    def __init__(self, session, showSteps=True, showStepSlider=True):
        Screen.__init__(self, session)
        self.showSteps, self.showStepSlider = showSteps, showStepSlider
        self.steps = [_Step(element) for element in ElementTree.parse(self.xmlfile).getroot().iter("step")]
        self.currStep, self.history = 1, []  # the steps shown before, to go back to
        self._shown = self._left = None  # the numbers of the step last shown, and of the one that OK last left
        self.waiting = None  # IN_STEP or AFTER while asynchronous code of that place runs
        self["text"] = Label()
        self["actions"] = ActionMap(["WizardActions"], {"ok": self.ok, "back": self.back}, -1)
        self.onShow.append(self.onShown)

    def getStepWithID(self, id):
        """The step's number less one; 0 when no step has the id."""
        return next((index for index, step in enumerate(self.steps) if step.id == id), 0)

    def onShown(self):
        if not self.waiting:
            self.showStep()

    def showStep(self):
        step, self._shown = self.steps[self.currStep - 1], self.currStep
        self["text"].setText(step.text)
        self._run(step, IN_STEP)

    def ok(self):
        """While the wizard waits for the step's after-code, runs it again."""
        step, self._left = self.steps[self.currStep - 1], self.currStep
        if step.id == "end" or (self.currStep == len(self.steps) and not step.nextstep):
            self.markDone()
            self.close()
        elif not self._run(step, AFTER):
            self._next()

    def back(self):
        """Goes back a step; on the first one asks whether to leave. Either way the step is shown anew. A wait ends
        here, so the code's own afterAsyncCode() later moves nothing."""
        self.waiting = None
        if self.history:
            self.currStep = self.history.pop()
        else:
            self.session.openWithCallback(self._exit, MessageBox, _("Are you sure you want to exit this wizard?"))
        self.showStep()

    def afterAsyncCode(self):
        """Ends the wait. After code that ran as OK left a step, goes on to the step that it names as its nextstep,
        else to the step after `currStep`."""
        waited, self.waiting = self.waiting, None
        if waited == AFTER:
            self._next()

    def markDone(self):
        raise NotImplementedError("a wizard says for itself how it remembers that it is done")

    def _run(self, step, place):
        """Runs the step's code of that place, and tells whether the wizard now waits for it."""
        if place not in step.code:
            return False
        source, waits = step.code[place]
        if waits:
            self.waiting = place
        exec(source, {"self": self})
        return waits

    def _next(self):
        if nextstep := self.steps[self._left - 1].nextstep:
            self.currStep = self.getStepWithID(nextstep)
        self.history.append(self._shown)
        self.currStep += 1
        self.showStep()

    def _exit(self, answer):
        if answer:
            self.markDone()
            self.close()
