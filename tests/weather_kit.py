"""What the weather tests share."""

import os
import time
from datetime import date, timedelta
from pathlib import Path

from receiver import forecasts

AEMET, FORECA, MSN = range(3)
SERVICES = {"AEMET": AEMET, "Foreca": FORECA, "MSN": MSN}

PLUGIN = Path("/usr/lib/enigma2/python/Plugins/Extensions/zelWeather")
DOWNLOAD, HOURLY, PING = Path("/tmp/tempwf.xml"), Path("/tmp/aemet_h.xml"), Path("/tmp/testinet.txt")
CACHES = [Path("/tmp/wf_aemetzel.xml"), Path("/tmp/wf_forezel.xml"), Path("/tmp/weatherfore.xml")]
DOCUMENTS = [forecasts.aemet_daily, forecasts.foreca, forecasts.msn]
ADDRESSES = [forecasts.AEMET_DAILY, forecasts.FORECA, forecasts.MSN]

EMPTY = ("",) * 11
MINUTE = 60_000


def set_hour(hour):
    """Chooses the time zone in which it is half past `hour` on the day that it is in UTC."""
    now = time.gmtime()
    west = (now.tm_hour - hour) * 60 + now.tm_min - 30
    os.environ["TZ"] = f"BOX{'-' if west < 0 else '+'}{abs(west) // 60}:{abs(west) % 60:02}"
    time.tzset()


def day(offset):
    return date.today() + timedelta(offset)


def age(path, seconds):
    """Dates a file, early enough in the clock's second for the age to hold a moment."""
    while time.time() % 1 > 0.6:
        time.sleep(0.05)
    os.utime(path, (0, int(time.time()) - seconds))


class Weather:
    """The converter's module in a running GUI, with the weather plugin's settings."""

    def __init__(self, box):
        self.box = box
        self.module = box.load("Components.Converter.wheaterZel")
        self.config = box.load("Components.config").config
        self.settings = self.config.plugins.zelWeatherPlugin
        self.source = box.session.sources["session.CurrentService"]

    def choose(self, service):
        self.settings.default.value = service

    def go_online(self):
        PING.write_text("1 packets transmitted, 1 packets received, 0% packet loss\n")

    def install(self, document):
        DOWNLOAD.write_bytes(document)
        self.module.chequeanuevo(0)

    def fill_cache(self, service):
        self.choose(service)
        self.install(DOCUMENTS[service]())
        HOURLY.write_bytes(forecasts.aemet_hourly())

    def converter(self, type_string):
        converter = self.module.wheaterZel(type_string)
        converter.connect(self.source)
        return converter

    def text(self, type_string):
        return self.converter(type_string).text

    def shown(self):
        """What each widget of the weather screen shows, by its type string."""
        shown = {}
        for widget in self.box.screen.renderers:
            if widget.kind == "FixedLabel":
                shown[widget.source.source.converter_arguments] = widget.visible
            else:
                shown[widget.source.converter_arguments] = widget.text.removeprefix(f"{PLUGIN}/")
        return shown

    def running(self, program):
        """The process ids of a program, zombies included."""
        return [pid for pid in self.box.machine.processes() if _program(pid) == program]


def _program(pid):
    try:
        return Path(f"/proc/{pid}/comm").read_text().strip()
    except OSError:
        return None  # ended meanwhile
