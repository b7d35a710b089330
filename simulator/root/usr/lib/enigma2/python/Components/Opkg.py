from Components.Console import DURATION, run
from enigma import eTimer

LINE_DELAY = 50


class OpkgComponent:
    """Runs one command at a time, and reads its output and its error stream into one buffer that it cuts into lines,
    so that an output chunk that ends mid-line and an error chunk after it make one line. Each error line is reported,
    with no parameter, while the command still runs; EVENT_DONE follows once it has ended, whether it succeeded or
    not, or once cmdFinished() ends it. A command started while one runs is refused with EVENT_DONE at once, and the
    running one goes on. cmdFinished() with no command left to end reports EVENT_DONE and then raises ValueError, and
    a command that a callback started meanwhile never reports at all."""

    EVENT_INSTALL, EVENT_DOWNLOAD, EVENT_DONE, EVENT_ERROR = 0, 1, 10, 11
    CMD_INSTALL, CMD_UPDATE = 0, 3

    _ERRORS = ("An error occurred", "Failed to download", "opkg_download: ERROR:")

    def __init__(self):
        self.callbackList = []
        self._steps = None  # the events still to come of the command that runs
        self._listening = 0  # the commands whose end is still to be reported, stopped ones included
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
        self._listening += 1
        self._steps = self._events("opkg update" if cmd == self.CMD_UPDATE else f"opkg install {args['package']}")
        self._timer.start(DURATION, True)

    def stop(self):
        """Kills the command, whose end is then reported by cmdFinished()."""
        self._timer.stop()
        self._steps = None

    def cmdFinished(self, status):
        nothing_to_end = not self._listening
        self._report(self.EVENT_DONE, None)
        self._listening = max(self._listening - 1, 0)  # a command that a callback has just started, if any
        if nothing_to_end:
            raise ValueError("list.remove(x): x not in list")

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
            if self._listening:
                self._report(*event)
        else:
            self._steps = None
            if self._listening:
                self.cmdFinished(0)

    def _report(self, event, param):
        for callback in list(self.callbackList):
            callback(event, param)
