"""Stand-in for the programme guide's table of equivalent channels."""

updates = 0


def updateMhw2():
    global updates
    updates += 1
