"""What the GUI's core exports to Python."""

import weakref

from _services import eServiceCenter, eServiceReference, getBestPlayableServiceReference, iServiceInformation
from receiver.hardware import hardware
from receiver.mainloop import loop

RT_HALIGN_LEFT, RT_HALIGN_RIGHT, RT_HALIGN_CENTER = 1, 2, 4
BT_SCALE, BT_KEEP_ASPECT_RATIO = 4, 8


class eSize:
    def __init__(self, width, height):
        self._width, self._height = width, height

    def width(self):
        return self._width

    def height(self):
        return self._height


class _Desktop:
    def size(self):
        return eSize(1920, 1080) if hardware.full_hd else eSize(1280, 720)


def getDesktop(index):
    return _Desktop()


class gFont:
    def __init__(self, family, size):
        self.family = family
        self.pixels = size * {"Regular": 1, "RegularHD": 1.5}[family]


class eTimer:
    """The main loop holds a timer only weakly: once its owner lets go, it never fires."""

    def __init__(self):
        self.callback = []
        self._ticket = None

    def start(self, milliseconds, singleShot=False):
        if type(milliseconds) is not int:
            raise TypeError(f"a timer's interval is a whole number, not {milliseconds!r}")
        self.stop()
        reference = weakref.ref(self)

        def fire():
            if timer := reference():
                timer.stop() if singleShot else timer.start(max(milliseconds, 1))
                for callback in list(timer.callback):
                    callback()

        self._ticket = loop.call_later(milliseconds, fire)

    def stop(self):
        loop.cancel(self._ticket)
        self._ticket = None

    def isActive(self):
        return self._ticket is not None


class eListboxPythonStringContent:
    """The rows of a list box."""

    def __init__(self):
        self.rows, self.index, self.fonts, self.item_height = [], 0, {}, None

    def setList(self, rows):
        if not isinstance(rows, list):
            raise TypeError(f"a list box takes a list, not {type(rows).__name__}")
        self.rows = rows
        self.index = max(0, min(self.index, len(rows) - 1))

    def getCurrentSelection(self):
        return self.rows[self.index] if self.index < len(self.rows) else None

    def setItemHeight(self, height):
        if type(height) is not int:
            raise TypeError(f"a row's height is a whole number, not {height!r}")
        self.item_height = height

    def getItemSize(self):
        return eSize(0, self.item_height)


class eListboxPythonMultiContent(eListboxPythonStringContent):
    """Rows of the form [key, entry...]. An entry is (type, x, y, width, height, ...)."""

    TYPE_TEXT, TYPE_PIXMAP_ALPHATEST, TYPE_PIXMAP_ALPHABLEND = 0, 3, 4

    def setFont(self, index, font):
        self.fonts[index] = font

    def setList(self, rows):
        super().setList(rows)
        for entry in (entry for row in rows for entry in row[1:]):
            if not isinstance(entry, tuple) or any(type(number) is not int for number in entry[:5]):
                loop.fail(TypeError(f"a row entry is a tuple with whole-number geometry, not {entry!r}"))
            if entry[0] == self.TYPE_TEXT:
                require_text(entry[7])


def require_text(text):
    """The core takes only a str that can be encoded."""
    if not isinstance(text, str):
        raise TypeError(f"a widget's text is a str, not {type(text).__name__}")
    text.encode()
    return text
