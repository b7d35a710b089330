import time

from Components.ActionMap import ActionMap
from RecordTimer import RecordTimerEntry
from Screens.Neighbour import Neighbour
from ServiceReference import ServiceReference


class TimerEditList(Neighbour):
    def __init__(self, session):
        Neighbour.__init__(self, session)
        self["text"].setText(self["text"].getText() + "\nGREEN records the programme that is on.")
        self["colours"] = ActionMap(["ColorActions"], {"green": self.record})

    def record(self):
        navigation, now = self.session.nav, int(time.time())
        channel = ServiceReference(navigation.getCurrentlyPlayingServiceReference())
        name = f"Wild coasts, part {len(navigation.RecordTimer.timer_list) + 1}"
        navigation.RecordTimer.record(RecordTimerEntry(channel, now - 20 * 60, now + 25 * 60, name))
        self.close()
