from Components.GUIComponent import TextComponent


class Button(TextComponent):
    pass
