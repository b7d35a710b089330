import dataclasses
import os

from receiver.hardware import Partition, hardware


class HarddiskManager:
    def __init__(self):
        self.disks = sorted(os.listdir("/sys/block"))  # like the real manager, which learns the partitions here

    def getMountedPartitions(self):
        if not hardware.proc_mount_points:
            return list(hardware.partitions)
        return [_as_in_proc(partition) for partition in reversed(hardware.partitions)]


def _as_in_proc(partition):
    if not isinstance(partition, Partition):
        return partition
    return dataclasses.replace(partition, mountpoint=os.path.normpath(partition.mountpoint))


harddiskmanager = HarddiskManager()
