"""The facts about the receiver that its GUI reports. A test may change them, before a restart where need be."""

from dataclasses import dataclass, field

from .broadcast import Channel


def _adapters():
    wired = {"up": True, "dhcp": True, "ip": [192, 168, 1, 20], "netmask": [255, 255, 255, 0],
             "gateway": [192, 168, 1, 1]}
    return {"eth0": wired, "wlan0": {"up": False}}


def _memory():
    """The amounts of /proc/meminfo, in kB: a box of 1 GB, a little of it in use."""
    return {"MemTotal": 1_013_368, "MemFree": 521_204, "MemAvailable": 702_416, "Buffers": 18_432, "Cached": 190_272,
            "SwapCached": 0, "Active": 230_112, "Inactive": 141_780, "SwapTotal": 0, "SwapFree": 0, "Shmem": 2_148,
            "SReclaimable": 12_160}


@dataclass
class Partition:
    mountpoint: str
    description: str
    device: str | None  # None for the flash and for network shares


@dataclass(slots=True)
class Hardware:
    language: str = "en_GB"
    full_hd: bool = False
    box_type: str = "simbox"
    machine_build: str = "sim7252"
    processor: str = "Simchip 7252"
    cores: int = 2
    clock: int = 1700  # MHz
    memory: dict = field(default_factory=_memory)
    load: tuple = (0.21, 0.15, 0.1)  # the load averages of /proc/loadavg
    tuners: tuple = ("Tuner A: Simtuner (DVB-S2)", "Tuner B: Simtuner (DVB-T2)")
    playing: Channel | None = field(default_factory=Channel)
    channels: list = field(default_factory=list)  # the others that the GUI knows
    adapters: dict = field(default_factory=_adapters)  # the attributes of each, by interface
    kernel: str = "4.4.35"  # its release, as uname gives it
    kernel_build: str = "(builder@simbox) (gcc version 9.3.0 (GCC)) #1 SMP PREEMPT Tue Jan 30 09:12:44 UTC 2024"
    image_version: str = "7.4"
    image_build: str = "012"
    partitions: list = field(default_factory=list)
    # The disk manager of other distributions: mount points as /proc/mounts has them ("/media/hdd", not
    # "/media/hdd/"), and the partitions in the opposite order, so that the stick comes before the disk.
    proc_mount_points: bool = False


hardware = Hardware()
