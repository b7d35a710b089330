from Screens.Neighbour import Neighbour


class FlashOnline(Neighbour):
    pass
