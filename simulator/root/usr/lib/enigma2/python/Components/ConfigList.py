from Components.ActionMap import ActionMap
from Components.MenuList import MenuList


class ConfigList(MenuList):
    """Rows of the form (label, configuration entry, ...)."""

    def columns(self, row):
        return row[0], row[1].getText()

    def step(self, direction):
        if self.visible and (row := self.getCurrent()):
            row[1].step(direction)


class ConfigListScreen:
    """Mixed into a screen: left and right change the value of the current row."""

    def __init__(self, list, session=None):
        self["config"] = config = ConfigList(list)
        actions = {"left": lambda: config.step(-1), "right": lambda: config.step(1)}
        self["config_actions"] = ActionMap(["SetupActions"], actions, -1)
