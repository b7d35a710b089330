"""The GUI's own settings."""

from Components.config import ConfigSelection, ConfigSubDict, ConfigSubsection, ConfigText, ConfigYesNo, config


def InitUsageConfig():
    config.usage = ConfigSubsection()
    config.usage.default_path = ConfigText("/media/hdd/movie/")
    config.usage.instantrec_path = ConfigText("<default>")

    config.skin = ConfigSubsection()
    config.skin.primary_skin = ConfigText("Simskin/skin.xml")

    config.av = av = ConfigSubsection()
    av.videoport = ConfigSelection(["HDMI", "DVI", "Scart"])
    av.videomode = ConfigSubDict({port: ConfigSelection(["1080p", "720p"]) for port in ("HDMI", "DVI")})
    av.videorate = ConfigSubDict({mode: ConfigSelection(["50Hz", "60Hz"]) for mode in ("1080p", "720p")})
    av.aspect = ConfigSelection(["16:9", "4:3"])
    av.deinterlace = ConfigSelection(["auto", "off"])
    av.dolbydigital, av.dts, av.aac, av.otheraudio = map(ConfigYesNo, (True, True, False, False))
    av.dolbydigitalmode = ConfigSelection(["0", "1"])
    av.aprebuff, av.vprebuff = ConfigText("150"), ConfigText("300")
