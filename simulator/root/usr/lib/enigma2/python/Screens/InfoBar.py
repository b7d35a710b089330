"""Live television. It stays out of sight, behind the main menu."""

from Screens.Neighbour import Neighbour


class MovieSelection(Neighbour):
    pass


class EventView(Neighbour):
    pass


class InfoBar:
    instance = None

    def __init__(self, session):
        self.session, self.servicelist = session, object()
        InfoBar.instance = self

    def showMovies(self):
        self.session.open(MovieSelection)

    def openEventView(self):
        self.session.open(EventView)
