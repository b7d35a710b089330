import subprocess

from Screens.Neighbour import Neighbour


class zelCAMD(Neighbour):
    pass


def startConfig(session):
    subprocess.run(["/etc/.CamdReStart.sh"], check=False)
    session.open(zelCAMD)
