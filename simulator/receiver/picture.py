"""A screen as an SVG picture, drawn from its skin, its pictures and its rows."""

import base64
import re
import struct
from html import escape
from pathlib import Path

from .canvas import LINE_HEIGHT, Fill, Image, Text

BACKGROUND = "#00161b26"
_TELEVISION = "#3a4656"


def of(screen, desktop):
    window = screen.instance
    parts = [f'<rect width="100%" height="100%" fill="{_TELEVISION}"/>']
    if window.attributes.get("flags") != "wfNoBorder":
        bar = desktop.height() // 20
        frame = (window.x, window.y - bar, window.width, bar)
        parts.append(_draw(Fill(*frame, "#000c1018")))
        parts.append(_draw(Text(*frame, screen.title, bar * 0.55, "white", "center", "center")))

    content = [_draw(Fill(0, 0, window.width, window.height, window.attributes.get("backgroundColor", BACKGROUND)))]
    # Of elements at one depth, the first in the skin lies on top.
    for element in sorted(reversed(window.children), key=_height):
        content.append(_clipped(element, map(_draw, element.paint())))
    parts.append(_clipped(window, content))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{desktop.width()}" height="{desktop.height()}" '
            f'font-family="DejaVu Sans Condensed, sans-serif" xml:space="preserve">{"".join(parts)}</svg>')


def _height(element):
    return element.depth, getattr(element.widget, "covers_its_peers", False)


def _clipped(box, content):
    return f'<svg x="{box.x}" y="{box.y}" width="{box.width}" height="{box.height}">{"".join(content)}</svg>\n'


def _paint(colour, role="fill"):
    """A skin writes #TTRRGGBB, where TT is the transparency."""
    if colour == "background":
        colour = BACKGROUND
    if len(colour) == 9 and colour.startswith("#"):
        return f'{role}="#{colour[3:]}" {role}-opacity="{1 - int(colour[1:3], 16) / 255:.2f}"'
    return f'{role}="{colour}"'


def _draw(shape):
    match shape:
        case Fill(outline=True):
            content = [f'<rect width="100%" height="100%" fill="none" {_paint(shape.colour, "stroke")}/>']
        case Fill():
            content = [f'<rect width="100%" height="100%" {_paint(shape.colour)}/>']
        case Text():
            content = _text(shape)
        case Image():
            data = Path(shape.path).read_bytes()
            width, height = (shape.width, shape.height) if shape.scale else struct.unpack(">II", data[16:24])
            encoded = base64.b64encode(data).decode()
            content = [f'<image width="{width}" height="{height}" href="data:image/png;base64,{encoded}"/>']
    return _clipped(shape, content)


def _text(shape):
    lines, pitch = shape.lines(), shape.size * LINE_HEIGHT
    x, anchor = {"center": (shape.width / 2, "middle"), "right": (shape.width, "end")}.get(shape.halign, (0, "start"))
    top = max(0, shape.height - len(lines) * pitch) * {"center": 0.5, "bottom": 1}.get(shape.valign, 0)
    for index, line in enumerate(shape.visible_lines()):
        line = escape(re.sub(r"[\0-\x1f]", " ", line))
        yield (f'<text x="{x}" y="{top + index * pitch + shape.size * 0.93:.1f}" font-size="{shape.size}" '
               f'text-anchor="{anchor}" {_paint(shape.colour)}>{line}</text>')
