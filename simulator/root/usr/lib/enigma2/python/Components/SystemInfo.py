import os


class _BoxInfo(dict):
    def getItem(self, name, default=None):
        return self.get(name, default)


BoxInfo = _BoxInfo(SmallFlash=False, ChipsetString="7252s", canMultiBoot=True, feedsurl="http://feeds.example/stable")

_START_SCRIPTS = sorted(os.listdir("/etc/init.d"))  # like the real module, which looks for services there
