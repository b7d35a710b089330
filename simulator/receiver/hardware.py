"""The facts about the receiver that its GUI reports. A test may change them, before a restart where need be."""

from dataclasses import dataclass, field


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
    image_version: str = "7.4"
    image_build: str = "012"
    partitions: list = field(default_factory=list)


hardware = Hardware()
