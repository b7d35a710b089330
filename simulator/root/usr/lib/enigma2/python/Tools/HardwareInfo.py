from receiver.hardware import hardware


class HardwareInfo:
    def get_device_name(self):
        return hardware.box_type
