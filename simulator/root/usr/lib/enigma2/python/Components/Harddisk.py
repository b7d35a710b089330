from receiver.hardware import hardware


class HarddiskManager:
    def getMountedPartitions(self):
        return list(hardware.partitions)


harddiskmanager = HarddiskManager()
