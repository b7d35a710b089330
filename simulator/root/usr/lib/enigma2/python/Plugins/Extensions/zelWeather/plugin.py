"""Stand-in for the weather plugin: its settings, and a screen whose skin names the converter with every type."""

from pathlib import Path

from Components.ActionMap import ActionMap
from Components.config import ConfigInteger, ConfigSubList, ConfigSubsection, ConfigText, ConfigYesNo, config
from Components.Label import Label
from Plugins.Plugin import PluginDescriptor
from Screens.Screen import Screen

URLFORECA = "http://www.foreca.es"

SERVICES = {"red": "AEMET", "green": "Foreca", "yellow": "MSN"}  # in the order of their numbers


def _section(**defaults):
    section = ConfigSubsection()
    for name, default in defaults.items():
        setattr(section, name, ConfigInteger(default) if isinstance(default, int) else ConfigText(default))
    return section


def _list(*entries):
    numbered = ConfigSubList()
    for entry in entries:
        numbered.append(entry)
    return numbered


settings = config.plugins.zelWeatherPlugin = _section(default=0, foreentriescount=1, metric="c", icons="outline")
settings.aemetEntries = _list(_section(city="MÁLAGA", ncity="29067"))
settings.foreEntries = _list(_section(city="Malaga", pais="Spain", dominio="es"))
settings.Entries = _list(_section(language="es"))
config.plugins.zelweathermsn = _section(city="Malaga")
config.misc.tarvoinfobarmeteo = ConfigYesNo(True)


class Weather(Screen):
    def __init__(self, session):
        Screen.__init__(self, session)
        self.skin = Path(__file__).with_name("weather.xml").read_text()
        actions = {"ok": self.close, "cancel": self.close}
        for number, (key, name) in enumerate(SERVICES.items()):
            self[f"key_{key}"] = Label(name)
            actions[key] = lambda number=number: self.choose(number)
        self["actions"] = ActionMap(["OkCancelActions", "ColorActions"], actions)

    def choose(self, service):
        """The widgets hear of it as they would at the next change of channel."""
        settings.default.value = service
        source = self.session.sources["session.CurrentService"]
        source.changed((source.CHANGED_ALL,))


def Plugins(**kwargs):
    return [PluginDescriptor("Weather", PluginDescriptor.WHERE_PLUGINMENU, fnc=lambda session: session.open(Weather))]
