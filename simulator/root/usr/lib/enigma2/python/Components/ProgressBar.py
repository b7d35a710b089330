from Components.GUIComponent import GUIComponent
from receiver.canvas import Fill


class ProgressBar(GUIComponent):
    value = 0

    def setValue(self, value):
        if type(value) is not int:
            raise TypeError(f"a progress bar takes a whole number, not {value!r}")
        self.value = value

    def paint(self):
        box = self.instance
        yield Fill(0, 0, box.width * self.value // 100, box.height, box.colour)
        yield Fill(0, 0, box.width, box.height, box.colour, outline=True)
