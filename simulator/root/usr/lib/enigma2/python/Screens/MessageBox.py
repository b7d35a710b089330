from Components.ActionMap import ActionMap
from Components.Label import Label
from Components.MenuList import MenuList
from enigma import eTimer
from Screens.Screen import Screen


class MessageBox(Screen):
    """A question lists its default answer first, selected. The `timeout` counts down in seconds while the box is on
    top, until the selection is moved: the first second is taken as the box is shown, and the title then reads the
    type's title and the seconds left, over whatever title the opener set. When the time runs out, a question answers the entry
    that is selected, and any other box answers True. Green answers True and red False, whatever is selected."""

    TYPE_YESNO, TYPE_INFO, TYPE_WARNING, TYPE_ERROR = range(4)

    def __init__(self, session, text, type=TYPE_YESNO, timeout=-1, default=True, enable_input=True):
        Screen.__init__(self, session)
        self.text, self.type, self.timeout, self.default = text, type, timeout, default
        self.type_title = ("Question", "Information", "Warning", "Error")[type]
        self.title = self.type_title
        answers = [(_("yes"), True), (_("no"), False)] if type == self.TYPE_YESNO else []
        self["text"] = Label(text)
        self["list"] = MenuList(answers if default else answers[::-1])
        if enable_input:
            actions = {"ok": self.ok, "cancel": self.no, "green": self.yes, "red": self.no}
            actions |= {key: self._stop_counting for key in ("up", "down", "left", "right")}
            self["actions"] = ActionMap(["OkCancelActions", "ColorActions", "DirectionActions"], actions, -1)
        self.onLayoutFinish.append(self.selectDefault)
        self.seconds_left = timeout
        self.counting = timeout > 0
        self.shown_before = False
        self.timer = eTimer()
        self.timer.callback.append(self._tick)
        self.onShow.append(self._count_down)

    def selectDefault(self):
        self["list"].moveToIndex(0)

    def ok(self):
        self.close(self["list"].getCurrent()[1] if self.type == self.TYPE_YESNO else True)

    def yes(self):
        self.close(True)

    def no(self):
        self.close(False)

    def _stop_counting(self):
        """For good, as the selection moves: the key goes on to the list."""
        if self.counting:
            self.counting = False
            self.timer.stop()
            self.title = self.type_title
        return False

    def hide(self):
        self.timer.stop()
        super().hide()

    def _count_down(self):
        if not self.counting:
            return
        if not self.shown_before:
            self.shown_before = True
            self._tick()
        if self.counting:
            self.timer.start(1000)

    def _tick(self):
        self.seconds_left -= 1
        self.title = f"{self.type_title} ({self.seconds_left})"
        if self.seconds_left <= 0:
            self.counting = False
            self.timer.stop()
            self.ok()
