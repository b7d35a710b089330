class _BoxInfo(dict):
    def getItem(self, name, default=None):
        return self.get(name, default)


BoxInfo = _BoxInfo(SmallFlash=False, ChipsetString="7252s", canMultiBoot=True, feedsurl="http://feeds.example/stable")
