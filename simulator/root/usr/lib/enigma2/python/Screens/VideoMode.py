from Screens.Neighbour import Neighbour


class VideoSetup(Neighbour):
    pass
