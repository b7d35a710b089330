from enigma import eServiceCenter


class ServiceReference:
    def __init__(self, ref):
        self.ref = ref

    def info(self):
        return eServiceCenter.getInstance().info(self.ref)

    def getServiceName(self):
        return self.info().getName(self.ref) if self.info() else ""
