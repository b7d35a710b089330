"""Applies a skin to a screen, and refuses one that the real GUI would show broken."""

import importlib
import os
import re
from xml.etree import ElementTree

from Components.Element import Renderer
from Components.GUIComponent import GUIComponent
from Components.Sources.Source import Source
from enigma import eSize, getDesktop, gFont
from receiver.canvas import Fill, Image, Text
from receiver.mainloop import loop
from receiver.picture import BACKGROUND
from Tools.Directories import SCOPE_SKIN, resolveFilename

# The GUI's own skin, by skin name. These win over a class's `skin`.
_SCREENS = {node.get("name"): node for node in ElementTree.parse(resolveFilename(SCOPE_SKIN, "skin.xml")).getroot()}


class SkinError(Exception):
    pass


def _picture(path):
    path = resolveFilename(SCOPE_SKIN, path)
    if not os.path.isfile(path):
        loop.fail(SkinError(f"the picture {path} is missing"))
    return path


def _coordinate(expression, room, own, scale):
    """A number, "center", or an offset from the parent's centre ("c") or end ("e")."""
    if expression == "center":
        return (room - own) // 2
    anchor, offset = re.fullmatch(r"([ce]?)([-+]?\d*)", expression).groups()
    return {"": 0, "c": room // 2, "e": room}[anchor] + int(int(offset or 0) * scale)


class Instance:
    """An element of a skin, placed: a widget's `instance`."""

    def __init__(self, node, room, scale):
        self.attributes, self.name, self.scale = node.attrib, node.get("name"), scale
        width, height = map(str.strip, node.attrib["size"].split(","))
        x, y = map(str.strip, node.attrib["position"].split(","))
        self.width = _coordinate(width, room.width(), 0, scale)
        self.height = _coordinate(height, room.height(), 0, scale)
        self.x = _coordinate(x, room.width(), self.width, scale)
        self.y = _coordinate(y, room.height(), self.height, scale)
        self.depth = int(node.get("zPosition", 0))
        family, size = node.get("font", "Regular;20").split(";")
        self.font_size = gFont(family.strip(), int(size)).pixels * scale
        self.colour = node.get("foregroundColor", "white")
        self.pixmap = _picture(node.get("pixmap")) if "pixmap" in node.attrib else None
        self.widget, self.children = None, []

    def size(self):
        return eSize(self.width, self.height)

    def setPixmapFromFile(self, path):
        self.pixmap = _picture(path)

    def label(self, text):
        """`text` as this element's skin attributes lay it out."""
        get = self.attributes.get
        return Text(0, 0, self.width, self.height, text, self.font_size, self.colour, get("halign", "left"),
                    get("valign", "top"), wrap=get("noWrap") != "1")

    def paint(self):
        if self.widget is not None and not self.widget.visible:
            return
        if self.attributes.get("transparent") != "1" and not self.pixmap:
            yield Fill(0, 0, self.width, self.height, self.attributes.get("backgroundColor", BACKGROUND))
        if self.pixmap:
            yield Image(0, 0, self.width, self.height, self.pixmap)
        if self.widget is not None:
            yield from self.widget.paint()
        elif "text" in self.attributes:
            yield self.label(self.attributes["text"])


def _markup(screen):
    if screen.skinName in _SCREENS:
        return _SCREENS[screen.skinName]
    try:
        return ElementTree.fromstring(screen.skin)
    except (AttributeError, ElementTree.ParseError) as error:
        return loop.fail(SkinError(f"{screen.skinName} has no well-formed skin: {error}"))


def _named(screen, name, kind):
    found = screen.session.sources.get(name, screen.get(name))
    if not isinstance(found, kind):
        loop.fail(SkinError(f"the skin of {screen.skinName} names {name!r}, which is no {kind.__name__} of it"))
    return found


def _renderer(screen, node):
    source = _named(screen, node.get("source"), Source)
    for convert in node.iter("convert"):
        name = convert.get("type")
        converter = getattr(importlib.import_module(f"Components.Converter.{name}"), name)((convert.text or "").strip())
        converter.connect(source)
        source = converter
    renderer = Renderer(node.get("render"))
    renderer.connect(source)
    screen.renderers.append(renderer)
    return renderer


def applySkin(screen):
    markup, desktop = _markup(screen), getDesktop(0).size()
    scale = desktop.width() / int(markup.get("resolution", str(desktop.width())).split(",")[0])
    screen.instance = window = Instance(markup, desktop, scale)
    if not screen.title:
        screen.title = markup.get("title", "")

    for node in markup:
        if node.tag not in ("widget", "eLabel", "ePixmap"):
            loop.fail(SkinError(f"the skin of {screen.skinName} holds the unknown element {node.tag!r}"))
        instance = Instance(node, window.size(), scale)
        window.children.append(instance)
        if node.tag == "widget":
            rendered = "source" in node.attrib
            instance.widget = _renderer(screen, node) if rendered else _named(screen, instance.name, GUIComponent)
            instance.widget.attach(instance)
