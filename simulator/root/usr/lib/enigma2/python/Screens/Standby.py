from receiver.mainloop import loop
from Screens.Neighbour import Neighbour


class TryQuitMainloop(Neighbour):
    def __init__(self, session, retvalue):
        Neighbour.__init__(self, session, retvalue)
        loop.shutdown = {2: "reboot", 3: "restart"}[retvalue]
