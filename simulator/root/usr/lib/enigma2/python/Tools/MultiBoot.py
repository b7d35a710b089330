class _MultiBoot:
    def getCurrentSlotAndBootCodes(self):
        return "1", ""


MultiBoot = _MultiBoot()
