from Components.GUIComponent import TextComponent
from receiver.canvas import LINE_HEIGHT, wrapped


class ScrollLabel(TextComponent):
    """A text of several pages. A new text starts at its first."""

    def setText(self, text):
        super().setText(text)
        self.page = 0

    def _pages(self):
        if self.instance is None:
            return [self.text]
        size = self.instance.font_size
        lines, rows = wrapped(self.text, self.instance.width, size), int(self.instance.height / (size * LINE_HEIGHT))
        return ["\n".join(lines[start : start + rows]) for start in range(0, len(lines), rows)]

    def pageUp(self):
        self.page = max(self.page - 1, 0)

    def pageDown(self):
        self.page = min(self.page + 1, len(self._pages()) - 1)

    def lastPage(self):
        self.page = len(self._pages()) - 1

    def paint(self):
        yield self.instance.label(self._pages()[self.page])
