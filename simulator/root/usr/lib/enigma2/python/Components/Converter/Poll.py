from enigma import eTimer


class Poll:
    """Mixed into a converter, reports a change at an interval. Setting either property restarts the timer.
    While the converter is suspended the timer stands; when it is shown again it polls at once."""

    def __init__(self):
        self.__timer, self.__interval, self.__enabled = eTimer(), 1000, False
        self.__timer.callback.append(self.poll)

    def __restart(self, interval, enabled):
        self.__interval, self.__enabled = interval, enabled
        self.__timer.start(interval) if enabled else self.__timer.stop()

    poll_interval = property(lambda self: self.__interval, lambda self, value: self.__restart(value, self.__enabled))
    poll_enabled = property(lambda self: self.__enabled, lambda self, value: self.__restart(self.__interval, value))

    def poll(self):
        self.changed((self.CHANGED_POLL,))

    def doSuspend(self, suspended):
        if self.__enabled:
            if suspended:
                self.__timer.stop()
            else:
                self.poll()
                self.poll_enabled = True

    def disconnect(self):
        self.__timer.stop()
        super().disconnect()
