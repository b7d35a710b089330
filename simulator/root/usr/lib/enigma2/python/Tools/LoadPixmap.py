import os
from typing import NamedTuple


class Picture(NamedTuple):
    path: str


def LoadPixmap(path, cached=False):
    return Picture(path) if os.path.isfile(path) else None
