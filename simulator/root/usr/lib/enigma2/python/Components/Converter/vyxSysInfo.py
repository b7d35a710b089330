"""Stand-in for the image's converter of system facts."""

from boxbranding import getImageBuild, getImageVersion
from Components.Converter.Converter import Converter


class vyxSysInfo(Converter):
    @property
    def text(self):
        return {"Version": f"Quorvi {getImageVersion()}.{getImageBuild()}"}[self.converter_arguments]
