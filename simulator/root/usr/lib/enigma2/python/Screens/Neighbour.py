from Components.ActionMap import ActionMap
from Components.Label import Label
from Screens.Screen import Screen


class Neighbour(Screen):
    """The base of every screen that the modules only open: it shows its name and keeps its arguments."""

    def __init__(self, session, *arguments, **keywords):
        Screen.__init__(self, session)
        self.arguments, self.keywords = arguments, keywords
        self.title, self.skinName = self.skinName, "Neighbour"
        self["text"] = Label(f"A receiver shows its screen {self.title} here.\nOK or EXIT closes it.")
        self["actions"] = ActionMap(["OkCancelActions"], {"ok": self.close, "cancel": self.close})
