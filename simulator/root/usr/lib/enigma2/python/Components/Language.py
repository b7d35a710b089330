import builtins
import gettext
import locale

from Components.config import ConfigText, config
from receiver.hardware import hardware
from Tools.Directories import SCOPE_LANGUAGE, resolveFilename

config.osd.language = ConfigText(hardware.language)


class Language:
    def getLanguage(self):
        return config.osd.language.value

    def activate(self):
        """Like the real GUI, sets the C library's locale too: under Spanish, printf writes a decimal comma."""
        code = self.getLanguage()
        locale.setlocale(locale.LC_ALL, "es_ES.UTF-8" if code == "es_ES" else "C")
        builtins._ = gettext.translation("enigma2", resolveFilename(SCOPE_LANGUAGE), [code], fallback=True).gettext


language = Language()
