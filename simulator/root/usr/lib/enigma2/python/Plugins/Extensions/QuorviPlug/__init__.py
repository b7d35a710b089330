import gettext
import os

from Components.Language import language

_ = gettext.translation("QuorviPlug", os.path.dirname(__file__) + "/locale", [language.getLanguage()], fallback=True).gettext
