from Screens.Neighbour import Neighbour


class descargasZEL(Neighbour):
    pass


def main(session):
    session.open(descargasZEL)


def devupdates(interactive):
    """The news of the latest updates, and what is worth keeping of them."""
    news = "2024-03-02: new satellite list\n2024-02-24: faster channel changes"
    return news, news


def guardatxt(data):
    with open("/tmp/updates.txt", "w") as store:
        store.write(data)
