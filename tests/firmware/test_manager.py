import os
import py_compile
import shutil
from pathlib import Path

import pytest
from firmware_kit import (BACKUP, FOLDER, LOG, MODEL, ZIP, answer_the_question, back_up, dismiss_error, make_unreadable,
                          make_zip, names, open_manager, plugin, top)

SOFTWARE_MANAGER = FOLDER.parent.parent / "SystemPlugins/SoftwareManager"
MANUAL = "Follow the manufacturer's instructions for your receiver"


def visible(screen):
    return {name for name, widget in screen.items() if getattr(widget, "visible", False)}


def test_the_sources_and_their_default_follow_what_is_there(box):
    older = make_zip({"a/b": "c"}, "/media/usb/quorvi-old_USB.zip")
    os.utime(older, (1, 1))
    for other in ("quorvi.zip", "other_usb.zip", "quorvi_usb.ZIP"):
        box.write(f"/media/usb/{other}")
    manager = open_manager(box)

    def sources():
        box.press("ok")
        return plugin(box).selusbs.value, list(plugin(box).selusbs.choices)

    assert sources() == (str(ZIP), ["simbox/update/", str(ZIP), older, "online"])
    assert plugin(box).selusbs.choices[older] == f"ZIP: quorvi-old_USB.zip ({os.path.getsize(older)} bytes)"
    ZIP.unlink()
    os.unlink(older)
    assert sources() == ("online", ["simbox/update/", "online"])
    shutil.rmtree(SOFTWARE_MANAGER)
    box.write(MODEL / "imageversion", f" {'ñ' * 51}\nmore")
    assert sources() == ("simbox/update/", ["simbox/update/"])
    assert plugin(box).selusbs.getText() == f"{MODEL}/{'ñ' * 47}..." and manager["ckfile"].visible
    for info, label in (("[000]", "Manual install"), ("[555]", MANUAL)):
        box.write("/usr/bin/Quorvi.info", info)
        assert sources() == ("NO_USB", ["NO_USB"]) and plugin(box).selusbs.getText() == label


def test_each_step_shows_its_tabs_and_keys(box):
    always = {"txt1", "key_red", "img_red"}
    keys = {"key_green", "img_green", "key_blue"}
    manager = open_manager(box)
    first = always | keys | {"txt2", "txt3", "txt4", "config", "texto", "key_yellow"}
    assert visible(manager) == first
    box.press("green")
    assert visible(manager) == always | keys | {"txt2b", "img2", "txt3", "txt4", "config"}
    box.press("exit")
    assert visible(manager) == first
    box.press("green", "green")
    third = always | {"txt2b", "img2", "txt3b", "img3", "texto", "file"}
    assert visible(manager) == third | {"txt4"}
    box.wait(1000)
    assert visible(manager) == third | keys | {"txt4b", "img4"}

    box.press("red", "down", "ok")  # "exit without updating?" - no
    assert box.screen is manager
    box.press("yellow", "ok")
    assert manager["texto"].getText().startswith("ERROR 273: \n") and manager.paso == 0
    box.press("green")
    assert visible(manager) == first | {"ckfile"}


def test_the_backup_device_can_be_chosen(box):
    box.machine.attach("/media/a - b/", "Disk - old")
    box.machine.attach("/media/net/", "Share", device=None)
    manager = open_manager(box)
    box.press("yellow", "green")
    assert top(box) == "HddSetup"
    box.press("exit")
    assert box.screen.devicelist == ["Hard disk - /media/hdd/", "Simstick - /media/usb/", "Disk - old - /media/a - b/"]
    box.press("down", "down", "ok")
    assert "Backup Disk: /media/a - b/ -> 64.00 Mb free" in box.text() and Path("/media/a - b/backup").is_dir()

    box.press("yellow", "red")
    assert "Backup Disk: Press yellow button to try device" in manager["texto"].getText()
    box.press("green")
    assert top(box) == "Home"


def test_without_a_device_it_only_warns(box):
    for mountpoint in ("/media/hdd/", "/media/usb/"):
        box.machine.detach(mountpoint)
    manager = open_manager(box)
    assert "is necessary to use this tool" in box.text() and not manager["key_green"].visible
    assert (manager.mediausb, plugin(box).backuppath, plugin(box).net, plugin(box).mont) == ("", "/NA/NA/NA/", True, 0)
    box.press("yellow", "green")
    assert top(box) == "Home"

    picker = box.open(plugin(box).getDevices)
    shutil.rmtree(SOFTWARE_MANAGER.parent / "DeviceManager")
    box.press("ok", "green")
    assert box.screen is picker and picker["key_green"].getText() == " "


def test_the_backup_only_box_ends_with_the_backup(box):
    ZIP.unlink()
    box.restart(box_type="wetekplay")
    manager = back_up(box)
    assert manager["key_green"].getText() == "Finish" and (BACKUP / "quorvibackup_wetekplay.tar.gz").exists()
    box.press("green")
    assert box.screen.text == "Backup complete. Exiting..."
    box.wait(5000)
    assert top(box) == "Home"


@pytest.mark.parametrize("path", ["/usr/bin/Quorvi.info"])  # a version file that is no file counts as none
def test_an_unreadable_file_is_reported_once_and_the_wizard_goes_on(box, path):
    ZIP.unlink()
    make_unreadable(path)
    open_manager(box)
    assert dismiss_error(box) == f"Cannot read the file {path}"
    box.press("green", "green")
    box.wait(1000)
    assert box.screen.paso == 4


@pytest.mark.parametrize("reboot, stays", [("exit 0", True), ("exit 1", False)], ids=["underway", "refused"])
def test_the_reboot_box_holds_the_keys_until_the_box_goes_down(box, reboot, stays):
    """The reboot command returns long before the GUI ends: meanwhile the manager must not get its keys back."""
    manager = back_up(box)
    box.tool("reboot", f"echo asked >{box.machine.STATE}/asked\n{reboot}")
    box.press("green")
    box.wait(8999)
    assert not (box.machine.STATE / "asked").exists()
    box.wait(1)
    assert (box.machine.STATE / "asked").exists()
    box.wait(60_000)
    box.press("exit")
    if stays:
        assert "The system will be rebooted to flash image" in box.screen.text
    else:  # only a reboot that could not start gives the keys back
        assert box.screen.text == "Do you want to proceed with the installation later and exit without updating?"
        box.press("ok")
        assert box.screen is not manager


@pytest.mark.parametrize("flasher", ["FlashOnline", "FlashManager"])
def test_online_flashing_gets_the_device_and_leaves_the_stick_alone(box, flasher):
    if flasher == "FlashManager":
        source = box.machine.PYTHON_ROOT / "Screens/FlashManager.py"
        py_compile.compile(source, f"{source}c")
    for path in (MODEL / "noforce", "/media/hdd/images/download", "/media/hdd/images/flash/old/rootfs"):
        box.write(path)
    manager = back_up(box, "online")
    assert names(MODEL) == ["noforce"] and not manager.auto
    assert LOG.read_text().endswith("FLASH-ONLINE\n-> INFO[\nPress [GREEN] to go flash online utility."
                                    "Installation start automatically]\n-> WAIT FOR REBOOT")
    box.press("green")
    assert (top(box), box.screen.keywords) == (flasher, {"destpath": "/media/hdd/"})
    assert (names("/media/hdd/images"), names("/media/hdd/images/flash")) == (["download", "flash"], [])
    box.press("exit")
    assert top(box) == "Home"


@pytest.mark.parametrize("mishap, complaint", [
    (lambda box: box.machine.detach("/media/hdd/"), "No device found"),
    (lambda box: box.machine.resize("/media/hdd", 299_000 << 10), "Not enough free space"),
    (lambda box: os.unlink("/usr/bin/ofgwrite"), "ofgwrite not found"),
    (lambda box: box.write(SOFTWARE_MANAGER / "Flash_online.py", "1 / 0"), "Cannot start the online flashing"),
])
def test_online_flashing_that_cannot_start_stays_in_the_last_step(box, mishap, complaint):
    manager = back_up(box, "online")
    mishap(box)
    box.press("green")
    assert dismiss_error(box).startswith(complaint)
    assert box.screen is manager and manager.paso == 4 and not os.path.exists("/media/hdd/images")


def test_the_help_falls_back_through_the_languages_and_gets_the_instruction(box):
    def help_text(**arguments):
        return box.open(plugin(box).vyxNewFirmsAyuda, **arguments)["ayuda"].getText()

    box.restart(language="de_DE")
    assert f"by itself ({MANUAL})\n" in help_text()
    (FOLDER / "info_en.info").unlink()
    (FOLDER / "info_es.info").write_bytes(b"s\xed[#prt#]\r\n[#prt#]")
    assert help_text(textoinfo="/media/hdd") == "sí" + "\n".join([": /media/hdd | /media/mmcblk0p1"] * 2)
    (FOLDER / "info_es.info").unlink()
    assert help_text() == ""


def test_what_the_manager_appends_after_the_record_starts_a_line_of_its_own(box):
    back_up(box)
    box.press("exit", "ok")
    box.machine.protect("/media/usb")
    open_manager(box)
    box.press("green", "green")
    dismiss_error(box)
    assert LOG.read_text().endswith(
        f"\n-> WAIT FOR REBOOT\n->ERROR [Error: {MODEL}/: the force marker could not be renamed]\n")


@pytest.mark.parametrize("full_hd", [False, True])
def test_a_run_without_the_armed_stick_asks_in_the_users_language_and_refuses_by_default(box, full_hd):
    back_up(box)
    box.press("exit", "ok")
    box.machine.detach("/media/usb/")
    box.restart(language="es_ES", full_hd=full_hd)
    manager = open_manager(box, "online")
    box.press("green", "green")
    assert answer_the_question(box, "no") == (f"El pendrive que contiene {MODEL}/ no está insertado, y puede que aún esté "
                                              "preparado para flashear este receptor.\n¿Continuar sin él?")
    assert dismiss_error(box) == f"Error: Inserte el pendrive que contiene {MODEL}/, para que pueda desactivarse"
    assert manager.paso == 0
