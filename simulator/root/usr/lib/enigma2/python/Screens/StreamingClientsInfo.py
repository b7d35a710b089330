from Screens.Neighbour import Neighbour


class StreamingClientsInfo(Neighbour):
    pass
