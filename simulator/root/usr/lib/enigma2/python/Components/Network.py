class Network:
    pass


iNetwork = Network()
