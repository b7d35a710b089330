from Components.MenuList import MenuList


class FIFOList(MenuList):
    """Shows its last `len` items. It has no selection and takes no keys."""

    def __init__(self, len=10):
        super().__init__([])
        self.len = len

    def addItem(self, item):
        self.setList([*self.list, item][-self.len :])

    def press(self, key):
        return False

    def paint(self):
        yield self.instance.label("\n".join(self.list))
