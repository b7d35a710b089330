from Screens.Neighbour import Neighbour


class KroExplorer(Neighbour):
    pass


def main(session, path):
    session.open(KroExplorer, path)
