from Components.Sources.Source import Source


class _Service:
    def info(self):
        return object()


class CurrentService(Source):
    """The channel being watched. `service` is None while there is none."""

    def __init__(self):
        super().__init__()
        self.service = _Service()
