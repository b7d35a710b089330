"""What the image knows about itself and its receiver."""

from receiver.hardware import hardware


def getBoxType():
    return hardware.box_type


def getImageVersion():
    return hardware.image_version


def getImageBuild():
    return hardware.image_build
