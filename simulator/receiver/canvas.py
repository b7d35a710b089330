"""What widgets draw: each one's paint() yields these shapes, placed relative to the widget."""

from dataclasses import dataclass

GLYPH_WIDTH = 0.49  # of the font size, on average
LINE_HEIGHT = 1.2


@dataclass
class Shape:
    x: int
    y: int
    width: int
    height: int


@dataclass
class Fill(Shape):
    colour: str
    outline: bool = False


@dataclass
class Text(Shape):
    text: str
    size: float
    colour: str
    halign: str = "left"
    valign: str = "top"
    wrap: bool = False
    selected: bool = False

    def lines(self):
        return wrapped(self.text, self.width, self.size) if self.wrap else self.text.split("\n")

    def visible_lines(self):
        """The lines that fit the box's height, the last of them perhaps cut through."""
        return self.lines()[: int(self.height / (self.size * LINE_HEIGHT)) + 1]


@dataclass
class Image(Shape):
    path: str
    scale: bool = False


def columns(width, size):
    """How many characters fit `width` pixels, on average."""
    return max(1, int(width / (size * GLYPH_WIDTH)))


def wrapped(text, width, size):
    """The lines of `text` in a box `width` pixels wide."""
    fitting = columns(width, size)
    lines = []
    for line in text.split("\n"):
        start = 0
        while len(line) - start > fitting:
            end = line.rfind(" ", start, start + fitting + 1) + 1 or start + fitting
            lines.append(line[start:end].rstrip())
            start = end
        lines.append(line[start:])
    return lines
