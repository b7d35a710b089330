"""Stand-in for the menu plugin."""

from receiver.hardware import hardware
from receiver.machine import STATE


def esHD():
    return hardware.full_hd


def fhd(length, factor=1.5):
    return round(length * factor) if esHD() else length


def fontHD(name):
    return name + "HD" if esHD() else name


def limpiamemoria(level, reason):
    """The sandbox may not drop the kernel's caches."""
    (STATE / "cleaned").write_text(f"{level} {reason}")
