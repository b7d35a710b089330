from enigma import require_text


class GUIComponent:
    """A widget. It has an `instance` only between the applying of the skin and the closing of its screen."""

    def __init__(self):
        self.instance = None
        self.visible = True

    def show(self):
        self.visible = True

    def hide(self):
        self.visible = False

    def attach(self, instance):
        self.instance = instance

    def destroy(self):
        self.__dict__.clear()

    def paint(self):
        return ()


class TextComponent(GUIComponent):
    def __init__(self, text=""):
        super().__init__()
        self.setText(text)

    def setText(self, text):
        self.text = require_text(text)

    def getText(self):
        return self.text

    def paint(self):
        yield self.instance.label(self.text)
