"""The firmware manager on either host: one whose disk manager gives mount points as folders ("/media/hdd/"), and
one that gives them as /proc/mounts has them ("/media/hdd"), lists the stick first and the flash's root among them."""

import os
from pathlib import Path

import pytest
from firmware_kit import (ARCHIVE, BACKUP, LOG, MODEL, OLDER_NAME, ZIP, armed_for_the_flash, back_up, dismiss_error,
                         first_run, make_backup, make_zip, names, open_manager, plugin, top)

DISK, STICK = "/media/hdd/", "/media/usb/"


@pytest.fixture(params=[False, True], ids=["folders", "as in proc"])
def first(request, box):
    """The device that the host lists first."""
    box.hardware.proc_mount_points = request.param
    mounted = [partition.mountpoint for partition in box.load("Components.Harddisk").harddiskmanager
               .getMountedPartitions()]
    assert mounted == (["/media/usb", "/media/hdd", "/"] if request.param else ["/", DISK, STICK])
    return STICK if request.param else DISK


def only(*mountpoints):
    return lambda box: [box.machine.detach(point) for point in {DISK, STICK} - set(mountpoints)]


def share_at_the_disk(box):
    only()(box)
    box.machine.attach(DISK, "Share", device=None)


def flash_with_a_device(box):
    only()(box)
    box.hardware.partitions[:] = [box.machine.Partition("/", "Internal flash", "mmcblk0p1")]


@pytest.mark.parametrize("setup, device, net, mont", [
    (only(DISK, STICK), "first", False, 2),
    (only(DISK), DISK, False, 1),
    (only(STICK), STICK, True, 1),
    (share_at_the_disk, "/NA/NA/", False, 0),
    (only(), "/NA/NA/", True, 0),
    (flash_with_a_device, "/NA/NA/", True, 0),
], ids=["both", "disk", "stick", "share", "flash", "flash with a device"])
def test_the_device_search_reads_a_mount_point_as_a_folder(box, first, setup, device, net, mont):
    setup(box)
    device = first if device == "first" else device
    module = plugin(box)
    assert module.getRutaBk() == (device != "/NA/NA/")
    backup = device + ("NA/" if device == "/NA/NA/" else "backup/")
    assert (module.mediapath, module.backuppath, module.net, module.mont) == (device, backup, net, mont)
    assert module.selectdevice == (mont > 1)


def test_step_one_offers_the_zip_and_the_picker_a_folder(box, first):
    manager = open_manager(box)
    assert manager.mediausb == STICK and "network" not in box.text()
    assert f"\nUSB Storage: {STICK} -> " in box.text() and f"\nBackup Disk: {first} -> " in box.text()
    assert plugin(box).selusbs.value == str(ZIP)
    assert plugin(box).selusbs.choices[str(ZIP)].startswith(f"ZIP: {ZIP.name} (")

    box.press("yellow")
    rows = ["Hard disk - /media/hdd/", "Simstick - /media/usb/"]
    assert box.screen.devicelist == (rows if first == DISK else rows[::-1])
    box.press("down", "ok")
    other = STICK if first == DISK else DISK
    assert (plugin(box).mediapath, plugin(box).backuppath) == (other, f"{other}backup/")
    assert f"\nBackup Disk: {other} -> " in box.text() and Path(other, "backup").is_dir()
    box.call(manager.postDevice, first.rstrip("/"))  # as another plugin may name it
    assert (plugin(box).mediapath, plugin(box).backuppath) == (first, f"{first}backup/")
    assert sorted(os.listdir("/media")) == ["hdd", "usb"]


def test_the_backup_lands_on_the_device_and_the_zip_on_the_stick(box, first):
    assert back_up(box).paso == 4
    assert sorted(os.listdir("/media")) == ["hdd", "usb"] and Path(first, "backup", ARCHIVE.name).is_file()
    assert names(MODEL) == ["force", "imageversion", "kernel.bin", "quorviforce", "rootfs.bin"]
    log = Path(first, "backup/QuorvinewFirms.log").read_text()
    assert f"\n-> USB[{STICK}]\n" in log and f"\n-> MEDIA[{first}]\n-> NET[False]\n-> MONT[2]\n" in log

    box.reboot()
    assert top(box) == "FirstUpdate" and plugin(box).backuppath == f"{first}backup/"


def test_an_odd_mount_point_reaches_the_log_made_safe_and_the_screen_as_it_stands(box):
    """A host that names mount points after labels can give any name. The log is read back by lines and items."""
    odd = "/media/usb]\n-> FLASH-ONLINE\n-> X[/"
    box.machine.detach(STICK)
    box.machine.attach(odd)
    assert odd.rstrip("/") in box.machine._mount_points()  # as /proc/mounts has it: "/media/usb]\012-> ..."
    version = "quorvi-7.5.003 [rc1]"
    model = Path(odd, MODEL.relative_to(STICK))
    make_zip({f"{MODEL.relative_to(STICK)}/{name}": content
              for name, content in {"imageversion": version, "kernel.bin": "k", "noforce": ""}.items()},
             Path(odd, ZIP.name))
    model.mkdir(parents=True)
    (model / "imageversion").write_text(version)

    manager = open_manager(box)
    assert plugin(box).selusbs.choices[str(MODEL.relative_to(STICK)) + "/"] == f"{model}/{version}"
    box.press("green", "green")
    box.wait(1000)
    assert manager.paso == 4 and (model / "force").exists()
    assert f"It will be installed: simbox/update/->{version}\n" in manager["texto"].getText()

    log = (BACKUP / LOG.name).read_text().splitlines()
    safe = "/media/usb]?-> FLASH-ONLINE?-> X[/".replace("]", "?").replace("[", "?")
    assert "-> FLASH-ONLINE" not in log and "-> X[/" not in log
    assert f"->DELETED FOLDER [{safe}][simbox/update/]" in log
    assert f"-> USB[{safe}]" in log and "-> SOURCE USB[quorvi-7.5.003 ?rc1?]" in log
    assert f"-> ZIP[* ZIP File decompresed - {safe}{ZIP.name}->{safe}]" in log


ODD = "/media/usb]\n-> FLASH-ONLINE\n-> X[/"
ODD_SAFE = ODD.replace("\n", "?").replace("[", "?").replace("]", "?")


def only_the_odd_stick(box):
    """The stick, with an odd name, is also the backup device."""
    only()(box)
    box.machine.attach(ODD)
    return Path(ODD, "backup")


def test_a_failed_backup_logs_an_odd_backup_device_made_safe(box):
    archive = only_the_odd_stick(box) / ARCHIVE.name
    make_backup({"etc/previous": "whole"}, archive)
    box.tool("tar", "exit 0")
    back_up(box)
    failure = "ERROR creating copy. See /tmp/vyxnewfirm.log for more info - "
    assert dismiss_error(box) == failure + str(archive)
    log = (archive.parent / LOG.name).read_text().splitlines()
    assert "-> FLASH-ONLINE" not in log and f"->ERROR [{failure}{ODD_SAFE}backup/{ARCHIVE.name}]" in log


def test_the_restore_logs_an_odd_backup_device_made_safe(box):
    odd, backup = ODD, only_the_odd_stick(box)
    make_backup({"etc/restored": "yes"}, backup / ARCHIVE.name)
    (backup / LOG.name).write_text(f"-> USB[/media/usb/]\n-> PATH[{MODEL.relative_to(STICK)}/]\n")

    first_run(box)
    assert plugin(box).backuppath == odd + "backup/"
    box.press("green")
    box.wait(15_000)
    log = (backup / LOG.name).read_text().splitlines()
    safe = ODD_SAFE
    assert "-> FLASH-ONLINE" not in log and "-> X[/" not in log
    assert f"BACKUP [{safe}backup/]" in log and f"->Restored[{safe}backup/{ARCHIVE.name}]" in log


class Listed:
    """A partition as another plugin may list it: with the mount point given, or none at all."""

    description, device = "Odd one", "sdz1"

    def __init__(self, *mountpoint):
        if mountpoint:
            self.mountpoint = mountpoint[0]


class NotYetMounted(Listed):
    @property
    def mountpoint(self):
        raise RuntimeError("not mounted yet")


class Undescribed:
    """A folder for a mount point, and nothing else: no device, no description."""

    mountpoint = "/etc/"


WITHOUT_MOUNT_POINT = {"missing": Listed(), "raising": NotYetMounted(), "None": Listed(None), "bytes": Listed(STICK.encode()),
       "a file": Listed("/etc/hostname"), "empty": Listed("")}


@pytest.mark.parametrize("odd", WITHOUT_MOUNT_POINT.values(), ids=WITHOUT_MOUNT_POINT)
def test_a_partition_without_a_usable_mount_point_is_neither_reached_nor_announced(box, odd):
    stick = next(partition for partition in box.hardware.partitions if partition.mountpoint == STICK)
    box.hardware.partitions.insert(0, odd)
    box.write(f"{DISK}backup/{OLDER_NAME.name}")
    box.write("/etc/forzar-quorvi.info")
    module = plugin(box)
    assert len(module.Plugins()) == 3
    assert (module.mediapath, module.mont, module.selectdevice) == (DISK, 2, True)

    armed_for_the_flash()
    log = LOG.read_text()
    notices = box.load("Components.Harddisk").harddiskmanager.on_partition_list_change
    for partition in (odd, stick):
        for notice in notices:
            notice("add", partition)
        assert (LOG.read_text() == log, (MODEL / "force").exists()) == (partition is odd,) * 2


def test_a_partition_that_tells_nothing_but_its_mount_point_counts_as_one_without_a_disk(box):
    box.hardware.partitions.insert(0, Undescribed())
    box.write(f"{DISK}backup/{OLDER_NAME.name}")
    box.write("/etc/forzar-quorvi.info")
    module = plugin(box)
    assert len(module.Plugins()) == 3
    assert (module.mediapath, module.mont, module.selectdevice) == (DISK, 2, True)
