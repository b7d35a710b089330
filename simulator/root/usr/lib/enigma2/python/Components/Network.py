import os

from receiver.hardware import hardware
from receiver.mainloop import loop

RESTART_DURATION = 1500  # milliseconds


class Network:
    restart_succeeds = True

    def __init__(self):
        self.interfaces = sorted(os.listdir("/sys/class/net"))  # like the real module, which lists the adapters here

    def restartNetwork(self, callback=None):
        if callback:
            loop.call_later(RESTART_DURATION, lambda: callback(self.restart_succeeds))

    def getAdapterList(self):
        return list(hardware.adapters)

    getConfiguredAdapters = getAdapterList

    def getFriendlyAdapterName(self, interface):
        return "WLAN connection" if interface.startswith("wlan") else "LAN connection"

    def getAdapterAttribute(self, interface, attribute):
        return hardware.adapters[interface].get(attribute)

    def loadNameserverConfig(self):
        with open("/etc/resolv.conf") as lines:
            addresses = [line.split()[1] for line in lines if line.startswith("nameserver")]
        self._nameservers = [list(map(int, address.split("."))) for address in addresses]

    def getNameserverList(self):
        return list(self._nameservers)


iNetwork = Network()
