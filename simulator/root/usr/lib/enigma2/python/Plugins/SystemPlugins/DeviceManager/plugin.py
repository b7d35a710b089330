from Screens.Neighbour import Neighbour


class DeviceManager(Neighbour):
    pass


def deviceManagerMain(session):
    session.open(DeviceManager)
