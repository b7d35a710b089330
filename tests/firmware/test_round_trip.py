import os
import re
import subprocess
from pathlib import Path

import pytest
from firmware_kit import (ARCHIVE, BACKUP, KEPT, LOG, MODEL, OLDER_NAME, SETTINGS, ZIP, armed_for_the_flash, back_up,
                          first_run, make_backup, names, open_manager, top)

BELONGINGS = {
    "/etc/enigma2/lamedb": ("eDVB services /4/\n", 0o644),
    "/etc/enigma2/userbouquet.películas y series.tv": ("#NAME Películas\n", 0o640),
    "/etc/CCcam.cfg": ("C: server 1 user secret\n", 0o600),
    "/etc/shadow": ("root:$6$hash:::\n", 0o400),
    "/usr/bin/oscam-1.2": ("\x7fELF\0\udcff", 0o755),
    "/usr/keys/a;b 'c'.key": ("key", 0o600),
    "/etc/tuxbox/config/d\udce9j\udce0/oscam.conf": ("[global]\n", 0o664),
}
DATE = r"\w{3} \w{3} +\d+ [\d:]{8} \w+ \d{4}"

WHOLE_LOG = """<date>
* -> Channels: Yes | Picon files a other images: Yes | Scripts and camd files: Yes | Common settings: Yes

-> BOX[[900]Simbox 4K - simbox]
-> CURRENT VERSION[7.4.012]
-> USB[/media/usb/]
-> PATH[simbox/update/]
-> STICK[<identity>]
-> SOURCE USB[quorvi-7.5.003]
-> MEDIA[/media/hdd/]
-> NET[False]
-> MONT[2]
-> BACKUP[/media/hdd/backup/quorvibackup_simbox.tar.gz (<size>)]
**************************
-> ZIP[* ZIP File decompresed - /media/usb/quorvi-7.5.003-simbox_usb.zip->/media/usb/]
-> INFO[* ZIP File decompresed - It will be installed: simbox/update/->quorvi-7.5.003

Installation start automatically]
-> NOFORCE RENAMED
-> FORCE MODE ENABLED
-> WAIT FOR REBOOT

******************* x ****************
*********** RESTORE MODE *************

<date>

BACKUP [/media/hdd/backup/]
NEW VERSION[7.5.003]
->Restored[/media/hdd/backup/quorvibackup_simbox.tar.gz]

-> INFO[USB:[/media/usb/]
PATH:[simbox/update/]]
-> USB PATH[/media/usb/simbox/update/]
-> NOFORCE RESTORED
->BACKUP RENAMED[/media/hdd/backup/quorvibackup_simbox.done.tar.gz]
->NET RESTART OK
->OPKG UPDATE Finished OK

 **** INSTALLING PLUGINS ****
 Installing enigma2-plugin-extensions-chess
 Installing enigma2-plugin-extensions-broken-clock
 ERROR Installing enigma2-plugin-extensions-broken-clock
 Installing enigma2-plugin-skins-midnight
 Installing openvpn
 **** PLUGINS INSTALLED ****
->WIZARD DISABLED
->SETTINGS file UPDATED

 **** END - REBOOT ****

<date>
"""


def test_main_road_from_the_old_image_to_the_restored_new_one(box):
    for path, (content, mode) in BELONGINGS.items():
        box.write(path, content, mode)
    os.symlink("/usr/bin/oscam-1.2", "/usr/bin/oscam")
    SETTINGS.write_bytes(b"config.misc.firstrun=False\nconfig.skin.primary_skin=Old/skin.xml\nconfig.name=Jos\xe9\n")

    back_up(box)
    assert names(MODEL) == ["force", "imageversion", "kernel.bin", "quorviforce", "rootfs.bin"]
    box.press("green", "exit", "ok")  # no key calls the reboot off
    assert "rebooted to flash image\nIt will be installed" in box.screen.text
    box.wait(9000)
    assert box.shutdown == "reboot"
    box.reboot()
    assert top(box) == "FirstUpdate" and not any(map(os.path.exists, BELONGINGS))

    box.wait(50_000)
    assert "[x] extensions-chess" in box.text()
    for path, (content, mode) in BELONGINGS.items():
        assert (Path(path).read_bytes(), os.stat(path).st_mode & 0o7777) == (os.fsencode(content), mode)
    assert os.readlink("/usr/bin/oscam") == "/usr/bin/oscam-1.2"

    box.press("green")
    box.wait(5000)
    box.press("ok")  # no extra plugins
    box.wait(31_000)  # and no answer about the installation wizards
    assert (box.machine.STATE / "reboot").read_text() == "-f\n"
    assert "enigma2-plugin-skins-midnight" in Path("/var/lib/opkg/installed").read_text()
    assert SETTINGS.read_bytes() == (b"config.misc.firstrun=False\n# # config.skin.old_primary_skin=Old/skin.xml\n"
                                     b"config.name=Jos\xe9\nconfig.osd.language=en_GB")
    assert names(MODEL) == ["imageversion", "kernel.bin", "noforce", "rootfs.bin"]
    log = re.sub(r"STICK\[[0-9a-f]{16}\]", "STICK[<identity>]", LOG.read_text())
    assert re.sub(r"[\d.]+ (Kb|bytes)", "<size>", re.sub(DATE, "<date>", log)) == WHOLE_LOG
    assert Path(f"{LOG}.bk").read_bytes() == LOG.read_bytes()

    box.reboot()
    assert top(box) == "Home" and os.path.exists("/etc/CCcam.cfg")


def test_an_archive_of_plain_tar_under_the_older_name_wins_and_is_the_one_announced(box):
    make_backup({"etc/which": "current"})
    which = box.write("/etc/which", "older")
    subprocess.run(["tar", "-czf", OLDER_NAME, "-C", "/", "etc/which"], check=True)
    which.unlink()
    armed_for_the_flash()

    wizard = first_run(box)
    assert f"\n{OLDER_NAME} ({OLDER_NAME.stat().st_size} bytes)\n->Date: " in wizard["text"].getText()
    box.wait(40_000)
    assert which.read_text() == "older"
    assert names(BACKUP) == [LOG.name, "quorvibackup.done.tar.gz", ARCHIVE.name]


@pytest.mark.parametrize("full_hd", [False, True])
def test_every_screen_opens_in_spanish_in_either_skin(box, full_hd):
    box.restart(language="es_ES", full_hd=full_hd)
    open_manager(box)
    assert re.search(r"Memoria USB: /media/usb/ -> 4\.00 Gb libres", box.text())
    box.press("blue")
    assert "Asistente de actualización de Quorvi - Ayuda" in box.text() and "QUÉ NECESITA" in box.text()
    box.press("ok", "yellow")
    assert "Elegir dispositivo" in box.text()
    box.press("ok", "text", "text", "text")
    assert "Restauración automática de Quorvi" in box.text()
    assert ("img/hd/" in box.screen.skin) == full_hd


def armed(folder):
    return bool({"force", "force.update"} & set(names(folder)))


POWER_CUTS = {
    "countdown": [10_000],
    "archive announced": ["green", 1500],
    "archive unpacked": ["green", 3500],
    "network restart": ["green", 5000],
    "index refresh": ["green", 8000],
    "plugin offer": ["green", 12_000],
    "installation": ["green", 12_000, "green", 1000],
    "extra plugins question": ["green", 12_000, "green", 4000],
    "last question": ["green", 12_000, "green", 4000, "ok", 2000],
}


def flash_from_the_stick(box):
    back_up(box)
    box.press("green", "exit", "ok")
    box.wait(9000)
    box.reboot()
    assert top(box) == "FirstUpdate" and armed(MODEL)


@pytest.mark.parametrize("moments", POWER_CUTS.values(), ids=POWER_CUTS)
def test_a_power_cut_during_the_restore_never_flashes_the_box_again(box, moments):
    box.write("/etc/CCcam.cfg", "C: server 1 user secret\n")
    flash_from_the_stick(box)
    for moment in moments:
        box.wait(moment) if isinstance(moment, int) else box.press(moment)

    box.reboot()
    if top(box) == "FirstUpdate":
        assert ARCHIVE.exists()
    else:
        assert not armed(MODEL) and os.path.exists("/etc/CCcam.cfg")


def test_an_archive_stays_to_be_restored_again_while_the_stick_cannot_be_disarmed(box):
    flash_from_the_stick(box)
    box.machine.protect("/media/usb")
    box.press("green")
    box.wait(12_000)
    assert KEPT.exists() and f"->BACKUP KEPT[{KEPT}][{MODEL}/]" in LOG.read_text()
    box.press("green")
    box.wait(4000)
    box.press("ok")
    box.wait(31_000)
    assert box.screen.text.startswith(f"The stick that holds {MODEL}/ is still armed")
    box.press("ok")
    assert box.shutdown == "reboot" and LOG.read_text().count("-> USB PATH[") == 1
    box.reboot()
    assert top(box) == "FirstUpdate" and ARCHIVE.exists()
