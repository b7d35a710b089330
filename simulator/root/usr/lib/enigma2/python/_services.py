"""The part of the GUI's core that knows about services. Python reaches it through `enigma`."""

from enum import IntEnum

from receiver.hardware import hardware

iServiceInformation = IntEnum("iServiceInformation", """sAspect sAudioPID sONID sPCRPID sPMTPID sProvider sSID sTSID
                              sTXTPID sTransponderData sVideoHeight sVideoPID sVideoWidth""")


class eServiceReference:
    isGroup = 128

    def __init__(self, text="-1:0:0:0:0:0:0:0:0:0:"):
        self._text, self.flags = text, int(text.split(":")[1])

    def toString(self):
        return self._text


def _channel(reference):
    known = filter(None, [hardware.playing, *hardware.channels])
    return next((channel for channel in known if channel.reference == reference.toString()), None)


class _StaticInformation:
    def getName(self, reference):
        return _channel(reference).name

    def getInfoObject(self, reference, key):
        return _channel(reference).transponder if key == iServiceInformation.sTransponderData else None


class _Listing:
    def __init__(self, channels):
        self._channels = channels

    def getContent(self, columns, sort=False):
        attributes = [{"S": "reference", "N": "name"}[letter] for letter in columns]
        return [tuple(getattr(channel, name) for name in attributes) for channel in self._channels]


class eServiceCenter:
    @classmethod
    def getInstance(cls):
        return cls()

    def info(self, reference):
        return _channel(reference) and _StaticInformation()

    def list(self, reference):
        channel = _channel(reference)
        return _Listing(channel.members) if channel and channel.members else None


def getBestPlayableServiceReference(group, ignored, simulate=False):
    return eServiceReference(_channel(group).members[0].reference)
