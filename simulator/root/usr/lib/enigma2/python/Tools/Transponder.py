def ConvertToHumanReadable(data):
    """The simulated tuners report in words already."""
    return dict(data)
