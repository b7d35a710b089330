"""The chain from a source through converters to a renderer."""

import os

from Components.GUIComponent import GUIComponent
from enigma import require_text
from receiver.canvas import Image


def cached(function):
    """Computes an output once for each change that is being passed on."""
    name = function.__name__

    def wrapper(element):
        if element.cache is None:
            return function(element)
        if name not in element.cache:
            element.cache[name] = function(element)
        return element.cache[name]

    return wrapper


class Element:
    CHANGED_DEFAULT, CHANGED_ALL, CHANGED_CLEAR, CHANGED_SPECIFIC, CHANGED_POLL = range(5)

    def __init__(self):
        self.source, self.downstream_elements, self.cache = None, [], None
        self._suspended = True  # nothing shows it yet

    @property
    def suspended(self):
        """True while nothing downstream is shown."""
        return self._suspended

    @suspended.setter
    def suspended(self, suspended):
        if suspended != self._suspended:
            self._suspended = suspended
            self.doSuspend(suspended)
            if self.source is not None:
                self.source.checkSuspend()

    def checkSuspend(self):
        self.suspended = all(element.suspended for element in self.downstream_elements)

    def doSuspend(self, suspended):
        """What an element does as it stops, or starts again, being shown."""

    def connect(self, source):
        self.source = source
        source.downstream_elements.append(self)
        self.changed((self.CHANGED_DEFAULT,))

    def disconnect(self):
        source, self.source = self.source, None
        if source is not None:
            source.downstream_elements.remove(self)
            if not source.downstream_elements:
                source.disconnect()

    def changed(self, what):
        self.cache = {}
        try:
            for element in list(self.downstream_elements):
                element.changed(what)
        finally:
            self.cache = None


class Renderer(GUIComponent, Element):
    """Shows its source's `text`: as it is for the kind "Label", else the picture of that path.

    A "FixedLabel" shows the skin's own text.
    """

    def __init__(self, kind):
        GUIComponent.__init__(self)
        Element.__init__(self)
        self.kind, self.text = kind, ""

    def changed(self, what):
        if self.kind != "FixedLabel":
            self.text = require_text(self.source.text)
        if hasattr(self.source, "showing"):
            self.visible = self.source.showing

    def onShow(self):
        self.suspended = False

    def onHide(self):
        self.suspended = True

    def paint(self):
        if self.kind == "Label":
            yield self.instance.label(self.text)
        elif self.kind == "FixedLabel":
            yield self.instance.label(self.instance.attributes["text"])
        elif os.path.isfile(self.text):
            yield Image(0, 0, self.instance.width, self.instance.height, self.text, scale=True)
