from Components.MenuList import MenuList


class SelectionList(MenuList):
    """Rows of the form [(description, value, index, selected)], given as the first argument or added. Unlike a menu
    list, it does not wrap around unless told to."""

    def __init__(self, list=None, enableWrapAround=False):
        super().__init__(list or [], enableWrapAround)

    def addSelection(self, description, value, index, selected=True):
        self.setList([*self.list, [(description, value, index, selected)]])

    def toggleSelection(self):
        if row := self.getCurrent():
            self._toggle(row)

    def toggleAllSelection(self):
        for row in self.list:
            self._toggle(row)

    def getSelectionsList(self):
        return [entry[:3] for entry, in self.list if entry[3]]

    def columns(self, row):
        description, _value, _index, selected = row[0]
        return f"[{'x' if selected else ' '}] {description}", ""

    @staticmethod
    def _toggle(row):
        row[0] = (*row[0][:3], not row[0][3])
