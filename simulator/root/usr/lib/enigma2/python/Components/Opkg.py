from Components.Console import DURATION, run
from enigma import eTimer
from receiver.mainloop import loop

LINE_DELAY = 50


class OpkgComponent:
    """Runs one command at a time, and reads only its output, never its error stream. Each error line is reported while
    the command still runs; EVENT_DONE follows once it has ended, whether it succeeded or not."""

    EVENT_INSTALL, EVENT_DOWNLOAD, EVENT_DONE, EVENT_ERROR = 0, 1, 10, 11
    CMD_INSTALL, CMD_UPDATE = 0, 3

    _EVENTS = {"Installing": EVENT_INSTALL, "Downloading": EVENT_DOWNLOAD, "An error occurred": EVENT_ERROR,
               "Failed to download": EVENT_ERROR, "opkg_download: ERROR:": EVENT_ERROR}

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
            loop.fail(RuntimeError("the package component already runs a command"))
        self._steps = self._events("opkg update" if cmd == self.CMD_UPDATE else f"opkg install {args['package']}")
        self._timer.start(DURATION, True)

    def stop(self):
        self._timer.stop()
        self._steps = None

    def cmdFinished(self, status):
        self.stop()
        self._report(self.EVENT_DONE, None)

    def _events(self, command):
        for line in run(command, error_stream=None)[0].decode(errors="replace").splitlines():
            yield from ((event, line) for start, event in self._EVENTS.items() if line.startswith(start))

    def _advance(self):
        if event := next(self._steps, None):
            self._timer.start(LINE_DELAY, True)
            self._report(*event)
        else:
            self.cmdFinished(0)

    def _report(self, event, param):
        for callback in list(self.callbackList):
            callback(event, param)
