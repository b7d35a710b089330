from Screens.Neighbour import Neighbour


class VideoFinetune(Neighbour):
    pass
