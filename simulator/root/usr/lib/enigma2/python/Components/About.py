import os
import platform


class About:
    def getCPUString(self):
        return "Simchip 7252"

    def getCPUSpeedString(self):
        return 1700, "1.7 GHz"

    def getCpuCoresString(self):
        return 2

    def getKernelVersionString(self):
        return os.uname().release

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
