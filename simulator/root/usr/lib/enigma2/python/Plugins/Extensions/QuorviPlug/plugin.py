"""Stand-in for the plugin installer, which opens our wizard and is opened by it."""

from Plugins.Extensions.QuorviPlug.QuorviPlugWizard import QuorviPlugWizard
from Plugins.Plugin import PluginDescriptor
from Screens.Neighbour import Neighbour


class QuorviPlug(Neighbour):
    pass


def Plugins(**kwargs):
    return [PluginDescriptor("Plugin-install wizard", PluginDescriptor.WHERE_PLUGINMENU,
                             fnc=lambda session: session.open(QuorviPlugWizard))]
