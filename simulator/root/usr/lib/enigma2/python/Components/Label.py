from Components.GUIComponent import TextComponent


class Label(TextComponent):
    pass
