from Screens.Neighbour import Neighbour


class SkinSelector(Neighbour):
    pass
