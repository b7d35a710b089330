"""The online flashing of newer images, which are known by this module's compiled file lying beside it."""

from Screens.Neighbour import Neighbour


class FlashManager(Neighbour):
    pass
