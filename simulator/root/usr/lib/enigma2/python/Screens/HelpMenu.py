from Components.Pixmap import Pixmap


class ShowRemoteControl:
    def __init__(self):
        self["rc"] = Pixmap()
