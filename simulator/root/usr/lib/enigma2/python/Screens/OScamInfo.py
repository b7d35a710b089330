from Screens.Neighbour import Neighbour


class OscamInfoMenu(Neighbour):
    pass
