import dataclasses
import os

from receiver.hardware import Partition, hardware
from receiver.mainloop import loop
from Tools.CList import CList


class HarddiskManager:
    def __init__(self):
        self.disks = sorted(os.listdir("/sys/block"))  # like the real manager, which learns the partitions here
        self.on_partition_list_change = CList()  # called with ("add", partition) or ("remove", partition) on hotplug

    def getMountedPartitions(self):
        if not hardware.proc_mount_points:
            return list(hardware.partitions)
        return [_as_in_proc(partition) for partition in reversed(hardware.partitions)]


def announce(action, partition):
    """What a real host's hotplug does once the partition list has changed: every entry of the list is called in
    turn, with the partition as the manager lists it, in one turn of the main loop. A listener's exception ends the
    GUI, and reaches the caller."""
    if manager := globals().get("harddiskmanager"):  # a test may have taken it away
        shown = _as_in_proc(partition) if hardware.proc_mount_points else partition
        loop.turn(lambda: manager.on_partition_list_change(action, shown))


def _as_in_proc(partition):
    if not isinstance(partition, Partition) or partition.mountpoint is None:
        return partition
    return dataclasses.replace(partition, mountpoint=os.path.normpath(partition.mountpoint))


harddiskmanager = HarddiskManager()
