from Components.Console import DURATION, run
from enigma import eTimer

LINE_DELAY = 50


class OpkgComponent:
    """Runs one command at a time, and reads its output and its error stream alike. Each error line is reported, with
    no parameter, while the command still runs; EVENT_DONE follows once it has ended, whether it succeeded or not. A
    command started while one runs is refused with EVENT_DONE at once, and the running one goes on."""

    EVENT_INSTALL, EVENT_DOWNLOAD, EVENT_DONE, EVENT_ERROR = 0, 1, 10, 11
    CMD_INSTALL, CMD_UPDATE = 0, 3

    _ERRORS = ("An error occurred", "Failed to download", "opkg_download: ERROR:")

    def __init__(self):
        self.callbackList = []
        self._steps = None
        self._timer = eTimer()
        self._timer.callback.append(self._advance)

    def addCallback(self, callback):
        self.callbackList.append(callback)

    def isRunning(self):
        return self._steps is not None

    def startCmd(self, cmd, args=None):
        if self.isRunning():
            self._report(self.EVENT_DONE, None)
            return
        self._steps = self._events("opkg update" if cmd == self.CMD_UPDATE else f"opkg install {args['package']}")
        self._timer.start(DURATION, True)

    def stop(self):
        self._timer.stop()
        self._steps = None

    def cmdFinished(self, status):
        self.stop()
        self._report(self.EVENT_DONE, None)

    def _events(self, command):
        for line in run(command)[0].decode(errors="replace").splitlines():
            if line.startswith(self._ERRORS):
                yield self.EVENT_ERROR, None
            elif line.startswith("Installing "):  # "Installing NAME (VERSION) on root."
                yield self.EVENT_INSTALL, (line.split() + [""])[1]
            elif line.startswith("Downloading"):
                yield self.EVENT_DOWNLOAD, line

    def _advance(self):
        if event := next(self._steps, None):
            self._timer.start(LINE_DELAY, True)
            self._report(*event)
        else:
            self.cmdFinished(0)

    def _report(self, event, param):
        for callback in list(self.callbackList):
            callback(event, param)
