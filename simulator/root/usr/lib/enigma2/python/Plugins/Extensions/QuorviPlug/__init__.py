import gettext
import os

from Components.Language import language

_LOCALE = os.path.dirname(__file__) + "/locale"

_ = gettext.translation("QuorviPlug", _LOCALE, [language.getLanguage()], fallback=True).gettext
