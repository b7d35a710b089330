from Screens.Neighbour import Neighbour


def findMenu(key):
    return {"key": key} if key == "harddisk" else None


class Menu(Neighbour):
    def close(self, recursive=False):
        Neighbour.close(self, recursive)
