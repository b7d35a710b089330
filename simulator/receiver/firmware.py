"""The receiver's firmware: its boot loader, an image to download, and what a user stands to lose by flashing."""

import zipfile
from pathlib import Path

from . import machine
from .hardware import hardware

MODEL_FOLDER = "simbox/update/"
DOWNLOAD = Path("/media/usb/quorvi-7.5.003-simbox_usb.zip")

_MODELS = machine.PYTHON_ROOT / "Plugins/Extensions/vyxNewFirms/configbox.conf"
_MODEL = f"\n###900\n{MODEL_FOLDER}\nInstallation start automatically\n"  # the number of /usr/bin/Quorvi.info
_IMAGE = {"imageversion": "quorvi-7.5.003\n", "kernel.bin": "k" * 4096, "rootfs.bin": "r" * 16384, "noforce": "\n"}
_BELONGINGS = {
    "/etc/enigma2/bouquets.tv": '#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.favourites.tv"\n',
    "/etc/enigma2/userbouquet.favourites.tv": "#NAME Favourites\n",
    "/var/lib/opkg/installed": "enigma2-plugin-extensions-chess - 2.1\nenigma2-plugin-extensions-broken-clock - 0.3\n"
                               "enigma2-plugin-skins-midnight - 1.4\nopenvpn - 2.6\n",
}


def _append(path, content):
    with open(path, "a") as file:
        file.write(content)


def furnish():
    """Makes a new receiver one that has been in use, with the next image waiting on its stick."""
    _append(_MODELS, _MODEL)
    for path, content in _BELONGINGS.items():
        _append(path, content)
    with zipfile.ZipFile(DOWNLOAD, "w", zipfile.ZIP_DEFLATED) as download:
        for name, content in _IMAGE.items():
            download.writestr(MODEL_FOLDER + name, content)


def run_boot_loader():
    """Flashes from the first device whose model folder is armed. The marker stays, so it would do so again."""
    for folder in sorted(Path("/media").glob(f"*/{MODEL_FOLDER}")):
        if (folder / "force").exists() or (folder / "force.update").exists():
            _flash(folder / "imageversion")
            return


def _flash(version_file):
    machine.flash()
    _append(_MODELS, _MODEL)
    Path("/etc/enigma2/settings").write_text("")  # so the first-run flag is at its default, on
    version = version_file.read_text(errors="replace").strip() if version_file.is_file() else ""
    if "." in version:
        hardware.image_version, _, hardware.image_build = version.rpartition("-")[2].rpartition(".")
