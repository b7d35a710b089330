from Screens.Neighbour import Neighbour


class QuorviTVGuide(Neighbour):
    pass


def main(session, servicelist):
    session.open(QuorviTVGuide, servicelist)
