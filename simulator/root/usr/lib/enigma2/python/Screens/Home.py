"""The start of the GUI, and the menu that stands in for live television and all its menus."""

from Components.ActionMap import ActionMap
from Components.Language import language
from Components.MenuList import MenuList
from Components.PluginComponent import plugins
from Components.UsageConfig import InitUsageConfig
from Plugins.Plugin import PluginDescriptor
from Screens.InfoBar import InfoBar
from Screens.Screen import Screen
from receiver.mainloop import loop

_MENUS = ("information", "extended")


class Home(Screen):
    def __init__(self, session):
        Screen.__init__(self, session)
        self.title = _("Main menu")
        hooks = plugins.getPlugins(PluginDescriptor.WHERE_MENU)
        entries = {text: action for menu in _MENUS for hook in hooks for text, action, *_rest in hook(menu)}
        for plugin in plugins.getPlugins(PluginDescriptor.WHERE_PLUGINMENU):
            entries.setdefault(plugin.name, plugin)
        self["menu"] = MenuList(list(entries.items()), enableWrapAround=True)
        self["actions"] = ActionMap(["OkCancelActions"], {"ok": self.ok})

    def select(self, text):
        self["menu"].moveToIndex([entry[0] for entry in self["menu"].list].index(text))

    def ok(self):
        self["menu"].getCurrent()[1](session=self.session)


def start(session):
    """Scans the plugins, runs the wizards that they register, lowest priority first, and ends in the menu.
    A wizard that closes with any value at all, even False or None, ends the main loop instead."""
    language.activate()
    InitUsageConfig()
    InfoBar(session)
    plugins.readPluginList()
    wizards = [plugin.fnc for plugin in plugins.getPlugins(PluginDescriptor.WHERE_WIZARD)]
    wizards.sort(key=lambda fnc: fnc[0])

    def open_next(*values):
        if values:
            loop.quit(values)
        elif wizards:
            session.openWithCallback(open_next, *wizards.pop(0)[1:])
        else:
            session.open(Home)

    open_next()
