"""Stand-in for the skin plugin."""

from Components.config import ConfigSubsection, ConfigText, config

config.plugins.vyxMetrixQN = ConfigSubsection()
config.plugins.vyxMetrixQN.skinColour = ConfigText("blue")

updates = []  # the colour that each update found


def UpdateSkin():
    updates.append(config.plugins.vyxMetrixQN.skinColour.value)
