from Components.Sources.Source import Source
from enigma import require_text


class StaticText(Source):
    def __init__(self, text=""):
        super().__init__()
        self.setText(text)

    def setText(self, text):
        self.text = require_text(text)
        self.changed((self.CHANGED_ALL,))

    def getText(self):
        return self.text
