from Screens.Neighbour import Neighbour


class RecordingSettings(Neighbour):
    pass
