import os

from receiver.hardware import hardware


class HarddiskManager:
    def __init__(self):
        self.disks = sorted(os.listdir("/sys/block"))  # like the real manager, which learns the partitions here

    def getMountedPartitions(self):
        return list(hardware.partitions)


harddiskmanager = HarddiskManager()
