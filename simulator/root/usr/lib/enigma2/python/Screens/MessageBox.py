from Components.ActionMap import ActionMap
from Components.Label import Label
from Components.MenuList import MenuList
from enigma import eTimer
from Screens.Screen import Screen


class MessageBox(Screen):
    TYPE_YESNO, TYPE_INFO, TYPE_WARNING, TYPE_ERROR = range(4)

    def __init__(self, session, text, type=TYPE_YESNO, timeout=-1, default=True, enable_input=True):
        Screen.__init__(self, session)
        self.text, self.type, self.timeout, self.default = text, type, timeout, default
        self.title = ("Question", "Information", "Warning", "Error")[type]
        answers = [(_("yes"), True), (_("no"), False)] if type == self.TYPE_YESNO else []
        self["text"] = Label(text)
        self["list"] = MenuList(answers)
        if enable_input:
            self["actions"] = ActionMap(["OkCancelActions"], {"ok": self.ok, "cancel": lambda: self.close(False)}, -1)
        self.onLayoutFinish.append(self.selectDefault)
        self.timer = eTimer()
        self.timer.callback.append(lambda: self.close(default))
        if timeout > 0:
            self.timer.start(timeout * 1000, True)

    def selectDefault(self):
        self["list"].moveToIndex(0 if self.default else 1)

    def ok(self):
        self.close(self["list"].getCurrent()[1] if self.type == self.TYPE_YESNO else True)
