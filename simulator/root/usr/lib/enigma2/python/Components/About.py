import platform

from receiver.hardware import hardware


class About:
    def getCPUString(self):
        return hardware.processor

    def getCPUSpeedString(self):
        return hardware.clock, f"{hardware.clock / 1000:g} GHz"

    def getCpuCoresString(self):
        return hardware.cores

    def getKernelVersionString(self):
        return hardware.kernel

    def getGStreamerVersionString(self):
        return "GStreamer 1.22.9"

    def getPythonVersionString(self):
        return platform.python_version()

    def getEnigmaDateString(self):
        return "2024-02-10"

    def getFlashDateString(self):
        return "2024-02-17"

    def getUpdateDateString(self):
        return "2024-03-02"


about = About()
