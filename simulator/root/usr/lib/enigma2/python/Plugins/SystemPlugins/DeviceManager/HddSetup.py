from Screens.Neighbour import Neighbour


class HddSetup(Neighbour):
    pass
