"""Stand-in for the menu plugin."""

from receiver.hardware import hardware


def esHD():
    return hardware.full_hd
