import types

from Components.ActionMap import ActionMap
from Components.GUIComponent import GUIComponent
from Components.MenuList import MenuList
from Components.Sources.StaticText import StaticText


class Screen(dict):
    """A dict of its widgets: false while empty, compared by content, not hashable."""

    def __init__(self, session):
        self.session = session
        self.skinName = type(self).__name__
        self.instance = None
        self.renderers = []
        self.onLayoutFinish, self.onShow, self.onClose = [], [], []
        self["Title"] = StaticText()

    def setTitle(self, title):
        self["Title"].setText(title)

    def getTitle(self):
        return self["Title"].getText()

    title = property(getTitle, setTitle)

    def close(self, *values):
        self.session.close(self, values)

    def show(self):
        for hook in list(self.onShow):
            hook()
        for renderer in self.renderers:
            renderer.onShow()

    def hide(self):
        for renderer in self.renderers:
            renderer.onHide()

    def layoutFinished(self):
        for hook in self.onLayoutFinish:
            if isinstance(hook, types.MethodType):
                hook()
            else:
                exec(hook, {"self": self})

    def keyHandlers(self):
        """From the lowest priority number up. Lists have priority 0, and were bound before the maps."""
        lists = [(0, widget) for widget in self.values() if isinstance(widget, MenuList)]
        maps = [(widget.prio, widget) for widget in self.values() if isinstance(widget, ActionMap)]
        return [handler for _, handler in sorted(lists + maps, key=lambda entry: entry[0])]

    def doClose(self):
        for hook in self.onClose:
            hook()
        for renderer in self.renderers:
            renderer.disconnect()
        for widget in self.values():
            if isinstance(widget, GUIComponent):
                widget.destroy()
        self.clear()
        self.__dict__.clear()
