from Screens.Neighbour import Neighbour


class zelBackups(Neighbour):
    pass


def mainHome(session):
    session.open(zelBackups)
