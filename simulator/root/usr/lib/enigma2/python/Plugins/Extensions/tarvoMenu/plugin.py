"""Stand-in for the menu plugin."""

from receiver.hardware import hardware
from receiver.machine import STATE


def esHD():
    return hardware.full_hd


def fhd(length, factor=None):
    """The full-HD skin here is the HD one enlarged evenly, fonts included, so no length needs a `factor` of its own."""
    return round(length * 1.5) if esHD() else length


def fontHD(name):
    return name + "HD" if esHD() else name


def limpiamemoria(level, reason):
    """The sandbox may not drop the kernel's caches."""
    (STATE / "cleaned").write_text(f"{level} {reason}")
