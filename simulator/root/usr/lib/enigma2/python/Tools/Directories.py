import os

SCOPE_PLUGINS, SCOPE_LANGUAGE, SCOPE_SKIN, SCOPE_CONFIG = range(4)

_FOLDERS = {
    SCOPE_PLUGINS: "/usr/lib/enigma2/python/Plugins/",
    SCOPE_LANGUAGE: "/usr/share/enigma2/po/",
    SCOPE_SKIN: "/usr/share/enigma2/",
    SCOPE_CONFIG: "/etc/enigma2/",
}


def resolveFilename(scope, base=""):
    return os.path.join(_FOLDERS[scope], base)


def fileExists(path):
    return os.access(path, os.R_OK)
