class AFTEREVENT:
    NONE, STANDBY, DEEPSTANDBY, AUTO = range(4)


class RecordTimerEntry:
    StateWaiting, StatePrepared, StateRunning, StateEnded = range(4)

    def __init__(self, service_ref, begin, end, name):
        self.service_ref, self.begin, self.end, self.name = service_ref, begin, end, name
        self.state, self.afterEvent = self.StateWaiting, AFTEREVENT.AUTO
        self.disabled = self.justplay = self.repeated = False

    def isRunning(self):
        return self.state == self.StateRunning


class RecordTimer:
    def __init__(self):
        self.timer_list = []

    def record(self, entry):
        """Starts it at once. Only now does a timer have a file."""
        entry.state, entry.Filename = entry.StateRunning, f"/media/hdd/movie/{entry.name}"
        self.timer_list.append(entry)

    def removeEntry(self, entry):
        entry.state = entry.StateEnded
        self.timer_list.remove(entry)
