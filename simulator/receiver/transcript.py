"""A screen as plain text."""

from itertools import groupby

from .canvas import Text, columns

_COLOUR_KEYS = ("key_red", "key_green", "key_yellow", "key_blue")


def of(screen, as_shown=False):
    """The title, then each widget's text from left to right and top to bottom, then the colour keys. `as_shown`, a
    text is given as the screen shows it: in lines as wide as its box, and only those that fit its height."""
    lines, keys = [f"== {screen.title.strip()} =="], {}
    for element in sorted(screen.instance.children, key=lambda element: (element.x // 250, element.y)):
        texts = [shape for shape in element.paint() if isinstance(shape, Text) and shape.text.strip()]
        if not texts or element.attributes.get("source") == "Title":
            continue
        if element.name in _COLOUR_KEYS:
            keys[element.name] = f"[{element.name[4:]}: {texts[0].text}]"
            continue
        for _, row in groupby(texts, key=lambda shape: shape.y):
            row = list(row)
            shown = (_as_shown(shape, element) if as_shown else shape.text for shape in row)
            lines.append(("> " if row[0].selected else "") + "  ".join(shown))
    if keys:
        lines.append("  ".join(keys[name] for name in _COLOUR_KEYS if name in keys))
    return "\n".join(lines)


def _as_shown(shape, element):
    """What the element shows of one of its texts, which may reach past its right edge."""
    fitting = columns(min(shape.width, element.width - shape.x), shape.size)
    return "\n".join(line[:fitting] for line in shape.visible_lines())
