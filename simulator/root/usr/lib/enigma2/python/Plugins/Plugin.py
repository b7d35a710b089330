class PluginDescriptor:
    WHERE_MENU, WHERE_PLUGINMENU, WHERE_WIZARD, WHERE_EXTENSIONSMENU, WHERE_EVENTINFO = range(5)

    def __init__(self, name="Plugin", where=(), description="", icon=None, fnc=None, needsRestart=None):
        self.name, self.description, self.icon, self.fnc, self.needsRestart = name, description, icon, fnc, needsRestart
        self.where = list(where) if isinstance(where, (list, tuple)) else [where]

    def __call__(self, *arguments, **keywords):
        return self.fnc(*arguments, **keywords)
