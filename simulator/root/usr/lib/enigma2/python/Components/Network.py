from receiver.mainloop import loop

RESTART_DURATION = 1500  # milliseconds


class Network:
    restart_succeeds = True

    def restartNetwork(self, callback=None):
        if callback:
            loop.call_later(RESTART_DURATION, lambda: callback(self.restart_succeeds))


iNetwork = Network()
