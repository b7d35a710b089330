from receiver.hardware import hardware


class NimManager:
    def nimList(self):
        return list(hardware.tuners)


nimmanager = NimManager()
