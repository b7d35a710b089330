from enigma import RT_HALIGN_LEFT
from enigma import eListboxPythonMultiContent as Content


def MultiContentEntryText(pos=(0, 0), size=(0, 0), font=0, flags=RT_HALIGN_LEFT, text=""):
    return (Content.TYPE_TEXT, *pos, *size, font, flags, text)


def MultiContentEntryPixmapAlphaTest(pos=(0, 0), size=(0, 0), png=None, flags=0):
    return (Content.TYPE_PIXMAP_ALPHATEST, *pos, *size, png, None, None, flags)


def MultiContentEntryPixmapAlphaBlend(pos=(0, 0), size=(0, 0), png=None, flags=0):
    return (Content.TYPE_PIXMAP_ALPHABLEND, *pos, *size, png, None, None, flags)
