from Components.ActionMap import ActionMap
from Components.Label import Label
from Components.MenuList import MenuList
from Screens.Screen import Screen


class ChoiceBox(Screen):
    """Closes with the chosen entry, or with None."""

    def __init__(self, session, title="", list=(), keys=None):
        Screen.__init__(self, session)
        self.title, self.list, self.keyNames = _("Select"), list, keys
        self["text"] = Label(title)
        self["list"] = MenuList(list)
        self["actions"] = ActionMap(["OkCancelActions"], {"ok": lambda: self.close(self["list"].getCurrent()),
                                                          "cancel": lambda: self.close(None)}, -1)
