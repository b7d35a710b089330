import importlib
from pathlib import Path

from receiver.machine import PYTHON_ROOT

# The menu plugin loads its own sub-plugins; here the scan does it for it.
_CATEGORIES = ("Extensions", "SystemPlugins", "Extensions/tarvoMenu/zelPlugins")


class PluginComponent:
    def __init__(self):
        self.pluginList = []
        self.warnings = []  # (folder name, error) of each plugin that didn't load

    def readPluginList(self):
        self.pluginList = []
        for category in _CATEGORIES:
            for folder in sorted((PYTHON_ROOT / "Plugins" / category).glob("*")):
                if any((folder / name).exists() for name in ("plugin.py", "plugin.so")):
                    self._read(folder)

    def _read(self, folder: Path):
        if not (folder / "__init__.py").exists():
            raise ImportError(f"{folder} is no package")
        try:
            module = importlib.import_module(".".join(folder.relative_to(PYTHON_ROOT).parts) + ".plugin")
            descriptors = module.Plugins(path=str(folder)) if hasattr(module, "Plugins") else []
        except Exception as error:  # like the real scan, go on without the plugin
            self.warnings.append((folder.name, error))
            return
        for descriptor in descriptors:
            if descriptor.icon and not (folder / descriptor.icon).is_file():
                raise FileNotFoundError(folder / descriptor.icon)
        self.pluginList += descriptors

    def getPlugins(self, where):
        places = set(where if isinstance(where, list) else [where])
        return [descriptor for descriptor in self.pluginList if places & set(descriptor.where)]


plugins = PluginComponent()
