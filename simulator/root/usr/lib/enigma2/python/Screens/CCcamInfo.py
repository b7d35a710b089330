from Screens.Neighbour import Neighbour


class CCcamInfoMain(Neighbour):
    pass
