"""The configuration tree, kept in the settings file. A value equal to its default is not written."""

from pathlib import Path

SETTINGS = Path("/etc/enigma2/settings")
_TRUTHS = ("1", "enable", "on", "true", "yes")  # how a boolean setting reads as true, in any case


class ConfigElement:
    """Assigning to `value` converts nothing."""

    def __init__(self, default):
        self.default = self.value = default
        self.key = None

    def getValue(self):
        return self.value

    def getText(self):
        return str(self.value)

    def parse(self, text):
        return text

    def load(self):
        self.value = self.parse(configfile.saved[self.key]) if self.key in configfile.saved else self.default

    def isChanged(self):
        saved = configfile.saved.get(self.key)
        return self.value != (self.default if saved is None else self.parse(saved))

    def save(self):
        if self.value == self.default:
            configfile.saved.pop(self.key, None)
        elif self.key:
            configfile.saved[self.key] = str(self.value)

    def step(self, direction):
        """What the left (-1) and right (1) keys do in a configuration list."""


class ConfigText(ConfigElement):
    def __init__(self, default=""):
        super().__init__(default)


class ConfigInteger(ConfigElement):
    def parse(self, text):
        return int(text)


class ConfigBoolean(ConfigElement):
    def __init__(self, default=False):
        super().__init__(default)

    def parse(self, text):
        return text.lower() in _TRUTHS

    def step(self, direction):
        self.value = not self.value


class ConfigYesNo(ConfigBoolean):
    def getText(self):
        return _("yes") if self.value else _("no")


class ConfigSelection(ConfigElement):
    """Assigning a value that is not among the choices sets the default, which is kept as given. A saved value that is
    not among them loads the first choice."""

    def __init__(self, choices, default=None):
        self.choices = dict(choice if isinstance(choice, tuple) else (choice, choice) for choice in choices)
        super().__init__(next(iter(self.choices)) if default is None else default)

    @property
    def value(self):
        return self._value

    @value.setter
    def value(self, value):
        self._value = value if value in self.choices else self.default

    def parse(self, text):
        return text if text in self.choices else next(iter(self.choices))

    def getText(self):
        return self.choices[self.value]

    def step(self, direction):
        values = list(self.choices)
        self.value = values[(values.index(self.value) + direction) % len(values)]


class ConfigSubsection:
    """Holds only sections, lists, dictionaries and elements of settings."""

    _key = None

    def __setattr__(self, name, node):
        if not isinstance(node, _NODES):
            raise AssertionError(f"{type(node).__name__} is no setting, so it can't be {name!r} of a section")
        super().__setattr__(name, node)
        if self._key:
            _place(node, f"{self._key}.{name}")


class ConfigSubList(list):
    """Settings numbered from 0."""

    _key = None

    def append(self, node):
        super().append(node)
        if self._key:
            _place(node, f"{self._key}.{len(self) - 1}")


class ConfigSubDict(dict):
    """Settings by name."""

    _key = None

    def __setitem__(self, name, node):
        super().__setitem__(name, node)
        if self._key:
            _place(node, f"{self._key}.{name}")


_NODES = (ConfigSubsection, ConfigSubList, ConfigSubDict, ConfigElement)


def _place(node, key):
    if isinstance(node, ConfigElement):
        node.key = key
        node.load()
        return
    if isinstance(node, ConfigSubsection):
        children = [(name, child) for name, child in vars(node).items() if name != "_key"]
    else:
        children = list(node.items() if isinstance(node, ConfigSubDict) else enumerate(node))
    for name, child in children:
        _place(child, f"{key}.{name}")
    vars(node)["_key"] = key


class ConfigFile:
    def __init__(self):
        self.saved = {}

    def load(self):
        lines = SETTINGS.read_text(errors="surrogateescape").splitlines() if SETTINGS.is_file() else []
        pairs = (line.split("=", 1) for line in lines if "=" in line)
        self.saved = {key: value.strip() for key, value in pairs}

    def save(self):
        SETTINGS.write_text("".join(f"{key}={value}\n" for key, value in self.saved.items()), errors="surrogateescape")


def getConfigListEntry(*fields):
    return fields


configfile = ConfigFile()
configfile.load()

config = ConfigSubsection()
_place(config, "config")
for section in ("misc", "osd", "plugins"):
    setattr(config, section, ConfigSubsection())
config.misc.epgcache_filename = ConfigText("/media/hdd/epg.dat")
