from Components.GUIComponent import GUIComponent
from enigma import BT_SCALE, RT_HALIGN_CENTER, RT_HALIGN_RIGHT, eListboxPythonMultiContent, eListboxPythonStringContent
from enigma import require_text
from receiver.canvas import Fill, Image, Text

_MARGIN = 5


class MenuList(GUIComponent):
    """A list box. Its selection moves only once the skin has been applied, and wraps around by default."""

    covers_its_peers = True  # in a picture, it lies over the other elements of its depth

    def __init__(self, list, enableWrapAround=True, content=eListboxPythonStringContent):
        super().__init__()
        self.l = content()
        self.enableWrapAround = enableWrapAround
        self.selection_shown = True
        self.setList(list)

    def attach(self, instance):
        super().attach(instance)
        if "itemHeight" in instance.attributes:
            self.l.setItemHeight(int(int(instance.attributes["itemHeight"]) * instance.scale))
        elif self.l.item_height is None:
            self.l.setItemHeight(int(instance.font_size * 1.4))

    def setList(self, list):
        self.list = list
        self.l.setList(list)

    def getCurrent(self):
        return self.l.getCurrentSelection()

    def getSelectedIndex(self):
        return self.l.index

    getSelectionIndex = getSelectedIndex

    def selectionEnabled(self, enabled):
        self.selection_shown = bool(enabled)

    def moveToIndex(self, index):
        if self.instance is not None:
            self.l.index = max(0, min(index, len(self.l.rows) - 1))

    def _step(self, rows):
        index = self.l.index + rows
        self.moveToIndex(index % len(self.l.rows) if self.enableWrapAround and self.l.rows else index)

    def _page_rows(self):
        return max(1, self.instance.height // self.l.item_height) if self.instance else 0

    def up(self):
        self._step(-1)

    def down(self):
        self._step(1)

    def pageUp(self):
        self.moveToIndex(self.l.index - self._page_rows())

    def pageDown(self):
        self.moveToIndex(self.l.index + self._page_rows())

    def press(self, key):
        """A visible list takes the arrow keys by itself."""
        move = {"up": self.up, "down": self.down, "left": self.pageUp, "right": self.pageDown}.get(key)
        if move and self.visible:
            move()
            return True
        return False

    def columns(self, row):
        """The texts at the left and at the right of a plain row."""
        return row if isinstance(row, str) else row[0], ""

    def paint(self):
        box, height, count = self.instance, self.l.item_height, self._page_rows()
        first = self.l.index - self.l.index % count
        for offset, row in enumerate(self.l.rows[first : first + count]):
            top, selected = offset * height, self.selection_shown and first + offset == self.l.index
            colour = box.attributes.get("foregroundColorSelected", "white") if selected else box.colour
            if selected:
                yield Fill(0, top, box.width, height, box.attributes.get("backgroundColorSelected", "#00285a8c"))
            if isinstance(self.l, eListboxPythonMultiContent):
                for number, entry in enumerate(row[1:]):
                    yield self._entry(entry, top, colour, selected and number == 0)
            else:
                for text, side in zip(self.columns(row), ("left", "right")):
                    yield Text(_MARGIN, top, box.width - 2 * _MARGIN, height, require_text(text), box.font_size, colour,
                               side, "center", selected=selected)

    def _entry(self, entry, top, colour, selected):
        kind, x, y, width, height, *rest = entry
        if kind != eListboxPythonMultiContent.TYPE_TEXT:
            return Image(x, top + y, width, height, rest[0].path, scale=bool(rest[-1] & BT_SCALE))
        font, flags, text = rest
        side = "right" if flags & RT_HALIGN_RIGHT else "center" if flags & RT_HALIGN_CENTER else "left"
        return Text(x, top + y, width, height, text.rstrip("\n"), self.l.fonts[font].pixels, colour, side,
                    selected=selected)
