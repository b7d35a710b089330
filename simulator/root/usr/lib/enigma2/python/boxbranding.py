"""What the image knows about itself and its receiver."""

from receiver.hardware import hardware


def getBoxType():
    return hardware.box_type


def getImageVersion():
    return hardware.image_version


def getImageBuild():
    return hardware.image_build


def getMachineBrand():
    return "Simbox"


def getMachineName():
    return "4K"


def getMachineBuild():
    return hardware.machine_build


def getDriverDate():
    return "20240131"


def getImageDistro():
    return "quorvi"


def getOEVersion():
    return "5.4"
