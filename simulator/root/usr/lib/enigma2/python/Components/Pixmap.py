from Components.GUIComponent import GUIComponent


class Pixmap(GUIComponent):
    """Shows the picture of its skin element."""


class MovingPixmap(Pixmap):
    pass
