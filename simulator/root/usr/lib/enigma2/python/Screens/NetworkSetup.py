from Screens.Neighbour import Neighbour


class NetworkAdapterSelection(Neighbour):
    pass
