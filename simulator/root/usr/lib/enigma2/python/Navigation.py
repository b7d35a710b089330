"""What is playing and what is being recorded."""

import NavigationInstance
from enigma import eServiceReference, iServiceInformation
from receiver.hardware import hardware
from RecordTimer import RecordTimer


class _Information:
    def __init__(self, channel):
        self._channel = channel

    def _fact(self, key):
        return self._channel.facts.get(iServiceInformation(key).name, -1)

    def getName(self):
        return self._channel.name

    def getInfo(self, key):
        return -2 if isinstance(self._fact(key), str) else self._fact(key)

    def getInfoString(self, key):
        return self._fact(key) if self.getInfo(key) == -2 else ""

    def getInfoObject(self, key):
        return self._channel.transponder if key == iServiceInformation.sTransponderData else None


class _Frontend:
    def __init__(self, channel):
        self._channel = channel

    def getFrontendStatus(self):
        return dict(self._channel.signal)

    def getAll(self, original):
        return self._channel.transponder | self._channel.signal


class _Service:
    def __init__(self, channel):
        self._channel = channel

    def info(self):
        return _Information(self._channel)

    def frontendInfo(self):
        return _Frontend(self._channel) if self._channel.transponder else None


class Navigation:
    def __init__(self):
        self.RecordTimer = RecordTimer()
        NavigationInstance.instance = self

    def getCurrentService(self):
        return hardware.playing and _Service(hardware.playing)

    def getCurrentlyPlayingServiceReference(self):
        return hardware.playing and eServiceReference(hardware.playing.reference)

    def getRecordings(self):
        return [timer for timer in self.RecordTimer.timer_list if timer.isRunning() and not timer.justplay]
