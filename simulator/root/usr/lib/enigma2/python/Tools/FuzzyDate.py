import time


def FuzzyTime(moment):
    """The day and the time of day."""
    local = time.localtime(moment)
    return time.strftime("%d.%m.", local), f"{local.tm_hour}:{local.tm_min:02}"
