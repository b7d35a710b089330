"""What is on the air."""

from dataclasses import dataclass, field


def _satellite_transponder():
    return {"tuner_type": "DVB-S", "tuner_number": 0, "system": "DVB-S2", "modulation": "8PSK",
            "orbital_position": 192, "frequency": "11494 MHz", "symbol_rate": 22000, "polarization": "Horizontal",
            "inversion": "Auto", "fec_inner": "2/3", "pilot": "On", "rolloff": "0.35"}


def _stream_facts():
    return {"sProvider": "Quorvi Media", "sAspect": 3, "sVideoWidth": 1920, "sVideoHeight": 1080, "sVideoPID": 5101,
            "sAudioPID": 5102, "sPCRPID": 5101, "sPMTPID": 5100, "sTSID": 1019, "sONID": 1, "sSID": 10301}


def _signal():
    return {"tuner_signal_quality": 55000, "tuner_signal_power": 47000, "tuner_bit_error_rate": 0}


@dataclass
class Channel:
    name: str = "Nature One HD"
    reference: str = "1:0:19:283D:3FB:1:C00000:0:0:0:"
    facts: dict = field(default_factory=_stream_facts)  # by the names of iServiceInformation
    transponder: dict | None = field(default_factory=_satellite_transponder)  # None for a file or a stream
    signal: dict = field(default_factory=_signal)
    members: list = field(default_factory=list)  # the channels of a bouquet or of a group of alternatives
