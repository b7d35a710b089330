from Screens.Neighbour import Neighbour


class Ostrelle(Neighbour):
    pass
