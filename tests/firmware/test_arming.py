"""The stick flashes the box at boot only while the wizard log names it beside a whole backup."""

import contextlib
import ctypes
import os
import re
import shutil
import struct
import time
from pathlib import Path

import pytest
from firmware_kit import (ARCHIVE, DONE, KEPT, LOG, MODEL, OLDER_NAME, PREVIOUS, ZIP, answer_the_question, back_up,
                          dismiss_error, first_run, make_zip, members, names, open_manager, plugin, top)
from receiver import firmware


def armed(folder=MODEL):
    return folder.is_dir() and bool({"force", "force.update"} & set(names(folder)))


def armed_folders():
    """Every folder of this model from which the boot loader would flash, on whichever device."""
    return [folder for folder in Path("/media").glob(f"*/{firmware.MODEL_FOLDER}") if armed(folder)]


def named_by_log(path=LOG):
    """The model folder that the restore wizard would disarm, as it reads the log."""
    log = path.read_text(errors="replace") if path.is_file() else ""
    found = [re.search(re.escape(opening) + r"([^\]]*)\]", log) for opening in ("USB[", "PATH[")]
    return re.sub("/+", "/", "".join(match[1] for match in found if match))


def whole(archive):
    return archive.is_file() and bool(members(archive))


def assert_sound(box, pulled=None):
    """What must hold at every moment: an armed stick is named by the log, next to a whole archive, under its name or
    kept aside for it; and so is an armed stick that is out of reach, whose files `pulled` holds."""
    for folder in armed_folders():
        assert named_by_log() == f"{folder}/" and (whole(ARCHIVE) or whole(KEPT))
    if pulled and armed(pulled / firmware.MODEL_FOLDER):
        assert named_by_log() == f"{MODEL}/" and (whole(ARCHIVE) or whole(KEPT))


def first_run_of_the_flashed_box(box):
    box.reboot()
    if top(box) == "FirstUpdate":
        assert members(ARCHIVE)
        return True
    assert not armed_folders()
    return False


def refuse_the_zip(box):
    """A zip whose local header names another file than its central directory."""
    data = ZIP.read_bytes()
    ZIP.write_bytes(data.replace(b"update/rootfs.bin", b"update/rootfs.bim", 1))


def fill_the_disk(box):
    box.write("/etc/enigma2/lamedb", os.urandom(300_000))
    box.machine.resize("/media/hdd", 100_000)


def lose_the_log_and_fill_the_disk(box):
    LOG.unlink()
    fill_the_disk(box)


SECOND_RUNS = {
    "refused zip": (refuse_the_zip, "* ERROR decompresing ZIP File -> "),
    "full disk": (fill_the_disk, "ERROR creating copy."),
    "full disk, no log": (lose_the_log_and_fill_the_disk, "ERROR creating copy."),
    "whole": (lambda box: None, None),
}


@pytest.mark.parametrize("mishap, failure", SECOND_RUNS.values(), ids=SECOND_RUNS)
def test_a_second_run_arms_the_stick_only_while_the_log_names_it(box, mishap, failure):
    back_up(box)
    assert armed() and named_by_log() == f"{MODEL}/"
    first = members(ARCHIVE)
    box.press("exit", "ok")

    mishap(box)
    open_manager(box)
    box.press("green", "green")
    assert_sound(box)
    assert LOG.read_text().splitlines()[2] == f"->EARLIER RUN DISARMED [{MODEL}/]"
    box.wait(1000)
    assert_sound(box)
    if failure:
        assert dismiss_error(box).startswith(failure) and not armed()
    if failure == "ERROR creating copy.":
        assert members(ARCHIVE) == first and not PREVIOUS.exists()
    assert first_run_of_the_flashed_box(box) == (failure is None)


@pytest.mark.parametrize("marker", ["noforce", "force.update"])
def test_a_second_run_arms_an_unpacked_image_as_the_first_did(box, marker):
    box.write(MODEL / "imageversion", "quorvi-7.5.003\n")
    box.write(MODEL / marker)
    for _run in range(2):
        manager = back_up(box, "simbox/update/")
        assert manager.auto and armed() and named_by_log() == f"{MODEL}/"
        box.press("exit", "ok")
    assert first_run_of_the_flashed_box(box)


def test_a_zip_after_an_armed_run_arms_only_what_it_brings(box):
    """Step 3 disarms the earlier run's force.update; the zip's noforce.update, which came disarmed, stays so."""
    box.write(MODEL / "imageversion", "quorvi-7.5.003\n")
    box.write(MODEL / "force.update")
    back_up(box, "simbox/update/")
    box.press("exit", "ok")
    make_zip({f"simbox/update/{name}": content for name, content in
              {"imageversion": "quorvi-7.5.003\n", "rootfs.bin": "r" * 9999, "noforce.update": ""}.items()})
    back_up(box)
    assert names(MODEL) == ["imageversion", "noforce.update", "rootfs.bin"]
    assert "\n-> NOTHING TO ARM\n" in LOG.read_text() and not armed_folders()


@pytest.mark.parametrize("marker", ["force", "noforce"])
def test_the_unpack_arms_the_stick_only_once_the_log_names_it(box, marker):
    """The power may fail as any of unzip's runs ends: the model folder and the log are kept as each leaves them."""
    make_zip({f"simbox/update/{name}": content for name, content in
              {"imageversion": "quorvi-7.5.003\n", "rootfs.bin": "r" * 9999, marker: ""}.items()})
    moments = Path("/tmp/moments")
    moments.mkdir()
    box.tool("unzip", f'{os.readlink("/usr/bin/unzip")} unzip "$@"; status=$?\nmoment={moments}/$(ls {moments} | wc -l)\n'
             f'mkdir $moment; cp -a {MODEL} $moment/model 2>/dev/null; cp {LOG} $moment/log\nexit $status')
    back_up(box)
    assert armed() and len(list(moments.iterdir())) > 2
    for moment in moments.iterdir():
        if armed(moment / "model"):
            assert named_by_log(moment / "log") == f"{MODEL}/"


def test_a_power_cut_in_the_second_backup_leaves_no_armed_stick(box):
    back_up(box)
    box.press("exit", "ok")
    open_manager(box)
    box.press("green", "green")
    # The state of the disk while the archiver writes: the first archive is aside, the second half made.
    ARCHIVE.rename(PREVIOUS)
    ARCHIVE.write_bytes(PREVIOUS.read_bytes()[:100])
    assert_sound(box)
    assert not first_run_of_the_flashed_box(box)

    back_up(box)  # and a third run keeps the whole archive of the first
    assert members(PREVIOUS) and armed()


def test_a_stick_that_can_not_be_disarmed_keeps_the_log_that_names_it(box):
    back_up(box)
    box.press("exit", "ok")
    record = LOG.read_text()
    box.machine.protect("/media/usb")
    manager = open_manager(box)
    box.press("green", "green")
    assert "the force marker could not be renamed" in dismiss_error(box) and manager.paso == 0
    assert LOG.read_text().startswith(record) and armed()
    assert first_run_of_the_flashed_box(box)


def test_a_log_that_can_not_be_read_is_started_anew_only_once_the_model_folder_is_disarmed(box):
    back_up(box)
    box.press("exit", "ok")
    LOG.write_text(LOG.read_text() + "x" * (2 << 20))
    open_manager(box)
    box.press("green", "green")
    assert not armed() and LOG.stat().st_size < 1000
    box.wait(1000)
    assert_sound(box)


def move_the_stick(box):
    box.machine.attach("/media/sdb1/")
    shutil.copytree("/media/usb", "/media/sdb1", dirs_exist_ok=True)
    box.machine.detach("/media/usb/")


def swap_the_stick(box):
    """The armed stick moves, and another with an image that is not armed takes its place."""
    move_the_stick(box)
    box.machine.attach("/media/usb/")
    box.write(MODEL / "imageversion", "quorvi-7.4.001\n")
    box.write(MODEL / "noforce")


LOST_STICKS = {
    "moved": (move_the_stick, ["/media/sdb1/simbox/update/"]),
    "swapped": (swap_the_stick, ["/media/sdb1/simbox/update/"]),
    "no record": (lambda box: LOG.write_text("Tue Dec 29 14:10:01 UTC 2026\n* -> Channels: Yes\n"), [f"{MODEL}/"]),
    "no log": (lambda box: LOG.unlink(), [f"{MODEL}/"]),
    "too large": (lambda box: LOG.write_text(LOG.read_text() + "x" * (2 << 20)), [f"{MODEL}/"]),
}


@pytest.mark.parametrize("mishap, disarmed", LOST_STICKS.values(), ids=LOST_STICKS)
def test_the_restore_disarms_the_stick_wherever_it_is_and_runs_once(box, mishap, disarmed):
    back_up(box)
    box.press("exit", "ok")
    mishap(box)
    box.reboot()
    assert top(box) == "FirstUpdate"
    box.press("green")
    box.wait(20_000)
    log = LOG.read_text(errors="replace")
    assert DONE.exists() and not ARCHIVE.exists() and f"->BACKUP RENAMED[{DONE}]\n" in log
    assert re.findall(r"-> DISARMED\[(.*)\]", log) == disarmed and log.count("-> USB PATH[") == 1
    assert not armed_folders()
    box.reboot()
    assert top(box) != "FirstUpdate" and not armed_folders()


STASH = Path("/media/hdd/drawer")  # what the pulled stick holds, kept where a flash of the box does not reach


def pull_the_stick(box):
    shutil.copytree("/media/usb", STASH)
    box.machine.detach("/media/usb/")


def plug_the_stick_back(box):
    if Path("/media/usb").is_dir():  # another stick took its place
        box.machine.detach("/media/usb/")
    box.machine.attach("/media/usb/", contents=STASH)
    shutil.rmtree(STASH)  # it is within reach again


def restore_to_its_last_word(box, wizards):
    """Leads the restore wizard from its countdown to what it shows before the box restarts."""
    box.press("green")
    box.wait(12_000)
    box.press("green")  # the old image's plugins
    box.wait(4000)
    box.press("ok")  # no extra plugins
    box.wait(2000)
    answer_the_question(box, "yes" if wizards else "no")  # whether the installation wizards run after the restart


def boot(box, while_off=None):
    """Tells whether the boot loader flashed the box."""
    unflashed = box.write("/etc/unflashed")
    box.reboot(while_off)
    return not unflashed.exists()


def boot_without_the_stick(box):
    if Path("/media/usb").is_mount():
        box.machine.detach("/media/usb/")
    assert not boot(box) and top(box) != "FirstUpdate" and whole(KEPT)


def plug_it_back_while_running(box):
    assert not boot(box)
    plug_the_stick_back(box)
    assert names(MODEL) == ["imageversion", "kernel.bin", "noforce", "rootfs.bin"] and whole(DONE) and not KEPT.exists()
    assert re.search(rf"\n-> DISARMED\[{MODEL}/\]\n->NOT ARMED \[\w+\]\n->KEPT BACKUP RETIRED\[{DONE}\]$", LOG.read_text())
    assert not boot(box) and top(box) != "FirstUpdate"


def plug_it_back_while_off(box):
    assert boot(box, plug_the_stick_back) and top(box) == "FirstUpdate" and whole(ARCHIVE) and not KEPT.exists()
    assert not armed() and f"->KEPT BACKUP TAKEN BACK[{ARCHIVE}]" in LOG.read_text()
    restore_to_its_last_word(box, wizards=True)
    box.wait(1000)
    assert box.shutdown == "reboot" and whole(DONE) and not ARCHIVE.exists() and not KEPT.exists()
    assert not boot(box) and top(box) != "FirstUpdate"


STICKS = {
    "pulled": (pull_the_stick, "flashed this box and is still armed. Plug it into this box while it runs, so that it "
               "is disarmed, and never into a box that is off.", boot_without_the_stick),
    "pulled, plugged back while running": (pull_the_stick, "Plug it into this box while it runs",
                                           plug_it_back_while_running),
    "pulled, plugged back while off": (pull_the_stick, "Plug it into this box while it runs", plug_it_back_while_off),
    "read-only": (lambda box: box.machine.protect("/media/usb"), "is still armed, and it can't be disarmed. Remove it "
                  "now, before the box restarts", boot_without_the_stick),
}


@pytest.mark.parametrize("mishap, warning, afterwards", STICKS.values(), ids=STICKS)
def test_a_stick_that_may_stay_armed_after_the_flash_costs_no_settings_and_loops_no_box(box, mishap, warning,
                                                                                       afterwards):
    back_up(box)
    box.press("exit", "ok")
    assert boot(box) and top(box) == "FirstUpdate"
    mishap(box)  # during the countdown
    restore_to_its_last_word(box, wizards=True)
    log = LOG.read_text()
    assert f"->Restored[{ARCHIVE}]\n" in log and f"\n->BACKUP KEPT[{KEPT}][{MODEL}/]\n" in log
    assert whole(KEPT) and not ARCHIVE.exists() and not DONE.exists()
    assert_sound(box, STASH)

    box.wait(60_000)  # the box restarts only once the user has read which stick stays armed
    assert (top(box), box.screen.type, box.shutdown) == ("MessageBox", box.screen.TYPE_WARNING, None)
    assert box.screen.text.startswith(f"The stick that holds {MODEL}/ ") and warning in box.screen.text
    box.press("ok")
    assert box.shutdown == "reboot" and Path(f"{LOG}.bk").read_text() == LOG.read_text()
    afterwards(box)
    assert_sound(box, STASH)


CUTS_WITHOUT_THE_STICK = {
    "archive announced": [1500],
    "archive unpacked": [3500],
    "index refresh": [8000],
    "last question": [12_000, "green", 4000, "ok", 2000],
    "last word": [12_000, "green", 4000, "ok", 2000, "ok"],
}


@pytest.mark.parametrize("plugged_back", [False, True], ids=["boot without it", "plugged back while off"])
@pytest.mark.parametrize("moments", CUTS_WITHOUT_THE_STICK.values(), ids=CUTS_WITHOUT_THE_STICK)
def test_a_power_cut_in_a_restore_without_the_stick_loses_no_settings(box, moments, plugged_back):
    back_up(box)
    box.press("exit", "ok")
    assert boot(box)
    pull_the_stick(box)
    box.press("green")
    for moment in moments:
        box.wait(moment) if isinstance(moment, int) else box.press(moment)
    assert_sound(box, STASH)

    assert boot(box, plug_the_stick_back if plugged_back else None) == plugged_back
    assert_sound(box, STASH)
    assert whole(ARCHIVE) or whole(KEPT)
    if plugged_back:
        assert top(box) == "FirstUpdate" and whole(ARCHIVE)


HOTPLUGGED = {
    "armed by hand": ({"force": ""}, False, "/media/sdb1/", ["force"]),
    "armed by an earlier start": ({"force": "", "quorviforce": "quorviforce\n"}, False, "/media/sdb1/", ["noforce"]),
    "armed since this start, plugged back": ({}, True, "/media/usb/", ["force", "quorviforce"]),
    "armed since this start, moved": ({}, True, "/media/sdb1/", ["force", "quorviforce"]),
}


@pytest.mark.parametrize("markers, this_start, mount_point, left", HOTPLUGGED.values(), ids=HOTPLUGGED)
def test_a_stick_plugged_in_while_the_box_runs_is_disarmed_only_if_it_was_armed_before_this_start(
        box, markers, this_start, mount_point, left):
    if this_start:
        back_up(box)
        box.press("exit", "ok")
        pull_the_stick(box)
    for name, content in markers.items():
        box.write(STASH / firmware.MODEL_FOLDER / name, content)
    box.machine.attach(mount_point, contents=STASH)
    folder = Path(mount_point, firmware.MODEL_FOLDER)
    assert sorted(set(names(folder)) & {"force", "noforce", "quorviforce"}) == left


def test_a_partition_notice_that_fails_leaves_the_gui_running(box):
    back_up(box)
    box.press("exit", "ok")
    assert boot(box)
    box.load("Components.Harddisk").harddiskmanager.getMountedPartitions = None
    box.machine.attach("/media/sdb1/")
    box.machine.detach("/media/usb/")
    assert top(box) == "FirstUpdate" and box.shutdown is None


def test_a_restore_that_cannot_search_the_partitions_keeps_the_archive(box):
    back_up(box)
    box.press("exit", "ok")
    box.reboot()
    del box.load("Components.Harddisk").harddiskmanager
    box.press("green")
    box.wait(20_000)
    assert ARCHIVE.exists() and f"->ERROR [{ARCHIVE}: kept, since the stick is still armed]" in LOG.read_text()


def test_exit_without_restoring_keeps_the_older_archive_aside_for_the_pulled_stick(box):
    back_up(box)
    box.press("exit", "ok")
    box.reboot()
    ARCHIVE.rename(OLDER_NAME)
    pull_the_stick(box)
    box.press("red", "ok")
    log = LOG.read_text()
    assert not OLDER_NAME.exists() and whole(KEPT) and f"->BACKUP KEPT[{KEPT}][{MODEL}/]\n->USER CANCELED\n" in log
    assert Path(f"{LOG}.bk").read_text() == log
    assert_sound(box, STASH)


def test_markers_that_fail_to_unpack_after_the_record_leave_nothing_armed(box):
    box.tool("unzip", f'case "$*" in *-x*) ;; *noforce*) exit 1;; esac\nexec {os.readlink("/usr/bin/unzip")} unzip "$@"')
    manager = back_up(box)
    assert dismiss_error(box) == "* ERROR decompresing ZIP File - " and manager.paso == 0
    assert names("/media/usb") == [".quorvi-stick", ZIP.name] and named_by_log() == f"{MODEL}/"  # as the record names it
    assert re.search(r"Installation start automatically\]\n->DELETED UNPACKED FILES \[.*\]\n->ERROR \[", LOG.read_text())


@pytest.mark.parametrize("model_folder", [False, True])
def test_after_an_online_flash_the_restore_retires_the_archive(box, model_folder):
    """Step 4 arms nothing for the online flashing, so there is nothing that the restore could leave armed."""
    if model_folder:
        box.write(MODEL / "noforce")
    back_up(box, "online")
    assert "-> FLASH-ONLINE\n" in LOG.read_text()
    box.press("exit", "ok")
    box.hardware.image_version = "7.5"  # as the online flashing leaves the box
    first_run(box)
    assert top(box) == "FirstUpdate"
    box.press("green")
    box.wait(20_000)
    assert DONE.exists() and not ARCHIVE.exists() and "->ERROR" not in LOG.read_text()
    assert names(MODEL) == ["noforce"] if model_folder else not MODEL.exists()


HAND_OPENED = {
    "exit without restoring": (None, ["red", "ok"], 0),
    "incompatible image": ("7.2.001", [], 36_000),
}


@pytest.mark.parametrize("version, keys, wait", HAND_OPENED.values(), ids=HAND_OPENED)
def test_the_wizard_opened_before_the_flash_leaves_the_stick_armed_for_it(box, version, keys, wait):
    manager = back_up(box)
    if version:
        box.hardware.image_version, _, box.hardware.image_build = version.rpartition(".")
    box.press("text", "text", "text")
    assert top(box) == "FirstUpdate"
    box.press(*keys)
    box.wait(wait)
    assert box.screen is manager and armed()
    box.press("green")
    box.wait(9000)
    assert box.shutdown == "reboot" and first_run_of_the_flashed_box(box)


def test_a_log_that_the_restore_can_not_read_is_not_copied_either(box):
    LOG.parent.mkdir()
    LOG.write_text("-> USB[/media/usb/]\n-> PATH[simbox/update/]\n" + "x" * (2 << 20))
    box.call(box.open(plugin(box).FirstUpdate).terminar)
    assert box.shutdown == "reboot" and not os.path.exists(f"{LOG}.bk")


# unzip lists a name as it stands, so a line break in it can add a line of the listing's form.
POSING = "x\n        1  01-01-2026 00:00   -> USB[/etc/evil]" + "c" * 300


@pytest.mark.parametrize("name, local_name", [(POSING, None), ("b" * 60_000, "c" * 60_000)],
                         ids=["posing as an item", "far too long, and refused"])
def test_names_from_the_stick_reach_the_log_only_as_plain_short_text(box, name, local_name):
    make_zip({f"simbox/update/{name}": "x", "simbox/update/imageversion": "quorvi-7.5.003\n"})
    if local_name:
        ZIP.write_bytes(ZIP.read_bytes().replace(name.encode(), local_name.encode(), 1))
    back_up(box)
    assert "ERROR decompresing ZIP File" in dismiss_error(box)
    log = LOG.read_bytes()
    assert b"USB[" not in log and max(map(len, log.splitlines())) < 1000 and not armed()


def leave_the_mount_point_listed(box):
    """A host may go on listing a mount point of its configuration once the disk is gone, with no device."""
    Path("/media/usb").mkdir()
    box.hardware.partitions.append(box.machine.Partition("/media/usb", "USB stick", None))


@pytest.mark.parametrize("boot, listed", [(False, False), (True, False), (False, True)],
                         ids=["same start", "after a boot", "mount point still listed"])
def test_a_second_run_waits_for_the_stick_that_the_first_armed(box, boot, listed):
    back_up(box)
    box.press("exit", "ok")
    shutil.copytree("/media/usb", "/home/root/stick")
    box.machine.detach("/media/usb/")
    if boot:
        box.reboot()
    if listed:
        leave_the_mount_point_listed(box)
    record = LOG.read_text()
    manager = open_manager(box, "online")
    box.press("green", "green")
    assert f"{MODEL}/" in answer_the_question(box, "no")
    assert f"Insert the stick that holds {MODEL}/, so that it can be disarmed" in dismiss_error(box)
    assert manager.paso == 0 and LOG.read_text().startswith(record)

    box.press("red")
    if listed:
        box.hardware.partitions.pop()
        Path("/media/usb").rmdir()
    box.machine.attach("/media/usb/")
    shutil.copytree("/home/root/stick", "/media/usb", dirs_exist_ok=True)
    back_up(box)
    assert f"->EARLIER RUN DISARMED [{MODEL}/]" in LOG.read_text().splitlines()
    assert_sound(box)


def test_the_usual_second_run_starts_months_later_without_the_stick(box):
    back_up(box)
    box.press("exit", "ok")
    box.reboot()
    box.press("green")
    box.wait(20_000)
    box.machine.detach("/media/usb/")
    box.reboot()
    assert back_up(box, "online").paso == 4


@pytest.mark.parametrize("flashed", [True, False], ids=["after the flash", "before it"])
def test_a_first_run_without_a_backup_disarms_all_but_the_stick_armed_since_this_start(box, flashed):
    back_up(box)
    box.press("exit", "ok")
    ARCHIVE.unlink()
    if flashed:
        box.reboot()
    else:
        box.write("/etc/forzar-quorvi.info")
        box.call(plugin(box).Plugins)
    assert top(box) != "FirstUpdate" and bool(armed_folders()) != flashed
    assert (f"\n-> DISARMED[{MODEL}/]" in LOG.read_text()) == flashed


def folder_for_a_marker(box):
    (MODEL / "force").mkdir()


def write_protect_with_force(box):
    box.write(MODEL / "force")
    box.machine.protect("/media/usb")


@pytest.mark.parametrize("mishap, reason", [(folder_for_a_marker, "not a plain file"),
                                            (write_protect_with_force, "Read-only file system")],
                         ids=["folder named force", "write-protected"])
@pytest.mark.parametrize("during_the_backup", [False, True], ids=["before the run", "during the backup"])
def test_step_four_arms_nothing_that_cannot_be_disarmed(box, mishap, reason, during_the_backup):
    box.write(MODEL / "imageversion", "quorvi-7.5.003\n")
    box.write(MODEL / "noforce")
    if not during_the_backup:
        mishap(box)
    manager = open_manager(box, "simbox/update/")
    box.press("green", "green")
    if during_the_backup:
        mishap(box)
        box.wait(1000)
        assert dismiss_error(box).endswith(reason)
    else:
        assert "the force marker could not be renamed" in dismiss_error(box)
    assert manager.paso == 0 and not (MODEL / "quorviforce").exists()
    assert "FORCE MODE ENABLED" not in LOG.read_text(errors="replace")


def insert_an_unarmed_image(box):
    box.machine.attach("/media/usb/")
    box.write(MODEL / "imageversion", "quorvi-7.4.001\n")
    box.write(MODEL / "noforce")


ABSENT_STICKS = {
    "swapped for an empty one": lambda box: box.machine.attach("/media/usb/"),
    "swapped for an unarmed image": insert_an_unarmed_image,
    "lost": lambda box: None,
}


def run_to_the_question(box):
    manager = open_manager(box, "online")
    box.press("green", "green")
    return manager


@pytest.mark.parametrize("stranger", ABSENT_STICKS.values(), ids=ABSENT_STICKS)
def test_a_second_run_goes_on_without_the_armed_stick_only_when_told_and_keeps_it_to_disarm(box, stranger):
    back_up(box)
    box.press("exit", "ok")
    pull_the_stick(box)
    stranger(box)
    box.reboot()  # months later
    record = LOG.read_text()
    stranger_files = sorted(map(str, Path("/media/usb").rglob("*"))) if Path("/media/usb").is_dir() else None

    run_to_the_question(box)
    box.reboot()  # while it asks
    assert LOG.read_text() == record
    manager = run_to_the_question(box)
    assert f"{MODEL}/" in answer_the_question(box, "no")
    assert f"Insert the stick that holds {MODEL}/, so that it can be disarmed" in dismiss_error(box)
    assert manager.paso == 0 and LOG.read_text().startswith(record)
    assert "\n-> WAIT FOR REBOOT\n->ERROR [Error: Insert the stick" in LOG.read_text()

    for _run in range(2):  # and a second run, after a power cut, while the stick is still away
        box.reboot()
        manager = run_to_the_question(box)
        answer_the_question(box, "yes")
        box.wait(1000)
        log = LOG.read_text()
        assert manager.paso == 4 and log.count("\n->MAY BE ARMED [") == 1
        assert log.index(f"\n->MAY BE ARMED [{MODEL}/][") < log.index("USB[")
        assert_sound(box)
    if stranger_files is not None:  # a stranger's stick is none of the run's business
        assert sorted(map(str, Path("/media/usb").rglob("*"))) == stranger_files

    box.press("exit", "ok")
    plug_the_stick_back(box)  # while the box runs
    manager = run_to_the_question(box)
    box.wait(1000)
    assert manager.paso == 4 and not armed() and "->MAY BE ARMED" not in LOG.read_text()


def test_the_restore_after_a_run_without_the_armed_stick_disarms_it_once_it_is_back(box):
    back_up(box)
    box.press("exit", "ok")
    pull_the_stick(box)
    run_to_the_question(box)
    answer_the_question(box, "yes")
    box.wait(1000)
    box.press("exit", "ok")
    box.hardware.image_version = "7.5"  # as the online flashing leaves the box
    first_run(box)
    plug_the_stick_back(box)
    assert top(box) == "FirstUpdate"
    box.press("green")
    box.wait(20_000)
    assert not armed() and DONE.exists() and f"\n-> DISARMED[{MODEL}/]" in LOG.read_text()


def test_a_record_that_names_no_stick_takes_any_stick_at_its_mount_point_for_it(box):
    """As an older image's record, which any stick there disarms."""
    back_up(box)
    box.press("exit", "ok")
    LOG.write_text(re.sub(r"\n-> STICK\[\w+\]", "", LOG.read_text()))
    pull_the_stick(box)
    insert_an_unarmed_image(box)
    manager = run_to_the_question(box)
    box.wait(1000)
    assert manager.paso == 4 and "->MAY BE ARMED" not in LOG.read_text()


def test_the_armed_stick_at_another_mount_point_is_disarmed_there(box):
    back_up(box)
    box.press("exit", "ok")
    move_the_stick(box)  # a boot would flash the box from it
    manager = run_to_the_question(box)
    box.wait(1000)
    assert manager.paso == 4 and not armed_folders()
    assert "->EARLIER RUN DISARMED [/media/sdb1/simbox/update/]" in LOG.read_text().splitlines()


def test_a_power_cut_before_step_three_starts_the_log_leaves_the_disarmed_stick_its_own(box):
    back_up(box)
    box.press("exit", "ok")
    record = LOG.read_text()
    run_to_the_question(box)
    assert not armed()
    LOG.write_text(record)  # as the disk was when the power failed, right after the disarm
    box.reboot()
    manager = run_to_the_question(box)
    box.wait(1000)
    assert manager.paso == 4


# Chains of events, each of which holds alone: the sticks that may be armed are the log's, and each disarm that finds
# one settles it for every later question, warning and archive kept aside.

def flash_and_pull_the_stick(box):
    """Stick A flashes the box and is pulled during the restore's countdown: the archive waits aside for it."""
    back_up(box)
    box.press("exit", "ok")
    assert boot(box) and top(box) == "FirstUpdate"
    pull_the_stick(box)
    restore_to_its_last_word(box, wizards=False)
    box.wait(60_000)
    assert box.screen.type == box.screen.TYPE_WARNING and f"{MODEL}/ flashed this box" in box.screen.text
    box.press("ok")
    assert box.shutdown == "reboot" and whole(KEPT)
    assert not boot(box)


def back_up_onto_another_stick(box, answer="yes"):
    """Stick B, with the image, in A's place; the backup goes on without A."""
    box.machine.attach("/media/usb/")
    shutil.copy(STASH / ZIP.name, ZIP)
    manager = open_manager(box)
    box.press("green", "green")
    assert f"{MODEL}/" in answer_the_question(box, answer)
    box.wait(1000)
    assert manager.paso == 4 and armed()
    box.press("exit", "ok")


def a_backup_asks_nothing(box):
    for point in ("/media/usb/", "/media/sdb1/"):
        if Path(point).is_mount():
            box.machine.detach(point)
    manager = run_to_the_question(box)
    box.wait(1000)
    assert manager.paso == 4 and "->MAY BE ARMED" not in LOG.read_text()


def prepare_a_stick_with_nothing_to_arm(box):
    box.write(MODEL / "imageversion", "quorvi-7.5.003\n")
    manager = back_up(box, "simbox/update/")
    assert manager.paso == 4 and not manager.auto and not armed()
    box.press("exit", "ok")


def test_a_stick_that_step_four_did_not_arm_is_waited_for_by_no_one(box):
    """Flashed by its button, as the model's instruction says, with the stick then pulled."""
    prepare_a_stick_with_nothing_to_arm(box)
    pull_the_stick(box)
    a_backup_asks_nothing(box)
    box.press("exit", "ok")

    box.hardware.image_version = "7.5"  # as the flash by hand leaves the box
    first_run(box)
    restore_to_its_last_word(box, wizards=False)
    box.wait(1000)
    log = LOG.read_text()
    assert box.shutdown == "reboot" and whole(DONE) and not KEPT.exists() and "->BACKUP KEPT" not in log
    assert not boot(box)
    a_backup_asks_nothing(box)


def test_a_stick_that_another_disarm_settles_holds_back_nothing(box):
    """A, pulled after its flash, is disarmed while the box runs, after stick B has flashed the box."""
    flash_and_pull_the_stick(box)
    back_up_onto_another_stick(box)
    assert boot(box) and top(box) == "FirstUpdate"
    restore_to_its_last_word(box, wizards=False)
    box.wait(60_000)
    assert box.screen.type == box.screen.TYPE_WARNING and box.screen.text.count("The stick that holds") == 1
    box.press("ok")
    assert not boot(box) and whole(KEPT)

    plug_the_stick_back(box)  # A, while the box runs
    assert not armed() and not KEPT.exists() and whole(DONE) and "->KEPT BACKUP RETIRED[" in LOG.read_text()
    a_backup_asks_nothing(box)


def test_the_archive_kept_for_a_stick_comes_back_only_for_that_stick(box):
    flash_and_pull_the_stick(box)
    hand_made = Path("/home/root/hand")
    for name, content in {"imageversion": "quorvi-7.6.001\n", "force": ""}.items():
        box.write(hand_made / firmware.MODEL_FOLDER / name, content)
    assert boot(box, lambda box: box.machine.attach("/media/sdb1/", contents=hand_made))
    assert top(box) != "FirstUpdate" and whole(KEPT) and not ARCHIVE.exists()
    box.machine.detach("/media/sdb1/")

    assert boot(box, plug_the_stick_back) and top(box) == "FirstUpdate" and whole(ARCHIVE) and not KEPT.exists()
    restore_to_its_last_word(box, wizards=False)
    box.wait(1000)
    assert box.shutdown == "reboot" and whole(DONE) and not armed()
    assert not boot(box) and top(box) != "FirstUpdate"


def test_the_newest_settings_win_over_an_older_archive_kept_aside(box):
    flash_and_pull_the_stick(box)
    favourites = Path("/etc/enigma2/userbouquet.favourites.tv")
    favourites.write_text("#NAME Newer\n")
    back_up_onto_another_stick(box)
    assert boot(box, lambda box: box.machine.attach("/media/sdb1/", contents=STASH)) and top(box) == "FirstUpdate"
    restore_to_its_last_word(box, wizards=False)
    box.wait(1000)
    assert box.shutdown == "reboot" and not armed_folders() and favourites.read_text() == "#NAME Newer\n"
    assert not KEPT.exists() and "userbouquet.favourites.tv" in " ".join(members(DONE))
    assert not boot(box) and top(box) != "FirstUpdate"
    a_backup_asks_nothing(box)


def test_an_armed_stick_that_comes_back_read_only_is_named_at_once(box):
    flash_and_pull_the_stick(box)
    box.machine.attach("/media/usb/", contents=STASH, read_only=True)  # while the box runs
    assert (top(box), box.screen.type) == ("MessageBox", box.screen.TYPE_WARNING) and armed()
    assert box.screen.text == (f"The stick that holds {MODEL}/ is still armed, and it can't be disarmed. Remove it now, "
                               "before the box restarts, or the box will be flashed again.")
    assert f"\n->ERROR [{MODEL}/: the force marker could not be renamed]" in LOG.read_text() and whole(KEPT)
    box.press("ok")
    box.machine.detach("/media/usb/")
    assert not boot(box) and whole(KEPT)


def test_the_ledger_is_read_in_time_linear_in_the_log(box):
    back_up(box)
    box.press("exit", "ok")
    record = LOG.read_text()
    stick = next(partition for partition in box.machine.hardware.partitions
                 if partition.mountpoint and partition.mountpoint.startswith("/media/usb"))

    def notice(lines):
        lost = "".join(f"->MAY BE ARMED [/media/usb{n}/{firmware.MODEL_FOLDER}][{n:016x}]\n" for n in range(lines))
        LOG.write_text(lost + record)
        timings = []
        for _ in range(3):
            start = time.perf_counter()
            box.call(plugin(box).partitionListChanged, "add", stick)
            timings.append(time.perf_counter() - start)
        return min(timings)

    small, large = notice(4000), notice(16_000)
    assert large < 8 * small, (small, large)


class Moves:
    """The renames and removals in some folders, in the order in which they happen: a power cut may come between any
    two of them."""

    _MOVED_FROM, _DELETE = 0x40, 0x200

    def __init__(self):
        self._libc = ctypes.CDLL(None, use_errno=True)
        self._fd = self._libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        assert self._fd >= 0
        self._folders = {}

    def watch(self, folder):
        watch = self._libc.inotify_add_watch(self._fd, os.fsencode(folder), self._MOVED_FROM | self._DELETE)
        assert watch >= 0
        self._folders[watch] = Path(folder)

    def seen(self):
        data, found = b"", []
        with contextlib.suppress(BlockingIOError):
            while chunk := os.read(self._fd, 1 << 16):
                data += chunk
        while data:
            watch, _mask, _cookie, length = struct.unpack_from("iIII", data)
            name = data[16:16 + length].rstrip(b"\0").decode()
            if watch in self._folders:
                found.append(self._folders[watch] / name)
            data = data[16 + length:]
        return found

    def close(self):
        os.close(self._fd)


def test_a_first_run_takes_the_kept_archive_back_before_it_disarms_the_stick(box):
    """Cut between the two, the next boot either flashes from the stick, still armed, and restores the archive, or
    finds the archive ready to restore."""
    flash_and_pull_the_stick(box)
    moves = Moves()

    def plug_it_in_and_watch(box):
        plug_the_stick_back(box)
        moves.watch(KEPT.parent)
        moves.watch(MODEL)

    try:
        assert boot(box, plug_it_in_and_watch) and top(box) == "FirstUpdate" and whole(ARCHIVE)
        seen = moves.seen()
    finally:
        moves.close()
    assert KEPT in seen and MODEL / "force" in seen
    assert seen.index(KEPT) < seen.index(MODEL / "force")


def test_a_stick_that_a_restore_leaves_armed_gets_back_the_archive_kept_for_it_at_its_next_flash(box):
    """B, read-only, stays armed through a restore that is cancelled, after the archive kept for A was retired."""
    flash_and_pull_the_stick(box)
    back_up_onto_another_stick(box)
    box.machine.protect("/media/usb")
    assert boot(box, lambda box: box.machine.attach("/media/sdb1/", contents=STASH)) and top(box) == "FirstUpdate"
    box.press("red", "ok")  # exit without restoring: A is disarmed, B can't be
    assert not KEPT.exists() and whole(ARCHIVE) and armed()
    box.machine.detach("/media/sdb1/")

    assert boot(box) and top(box) == "FirstUpdate"
    restore_to_its_last_word(box, wizards=False)
    box.wait(60_000)
    assert box.screen.text.startswith(f"The stick that holds {MODEL}/ is still armed, and it can't be disarmed.")
    box.press("ok")
    assert box.shutdown == "reboot" and whole(KEPT) and not ARCHIVE.exists()
    assert boot(box) and top(box) == "FirstUpdate" and whole(ARCHIVE) and not KEPT.exists()


def test_a_stick_that_a_cut_left_disarmed_but_unsettled_is_settled_at_the_next_start(box):
    """A partition notice or a restore renamed the markers, and the power failed before its items reached the log."""
    back_up(box)
    box.press("exit", "ok")
    assert boot(box) and top(box) == "FirstUpdate"
    (MODEL / "force").rename(MODEL / "noforce")
    (MODEL / "quorviforce").unlink()
    assert not boot(box) and top(box) == "FirstUpdate"
    pull_the_stick(box)
    restore_to_its_last_word(box, wizards=False)
    box.wait(1000)
    assert box.shutdown == "reboot" and whole(DONE) and not KEPT.exists() and "->BACKUP KEPT" not in LOG.read_text()


def the_restore_waits_for_the_pulled_stick(box):
    """The restore names the stick that is away and keeps the archive aside for it; plugged back while the box is
    off, the stick flashes the box, and the first run takes the archive back."""
    restore_to_its_last_word(box, wizards=False)
    box.wait(60_000)
    assert f"The stick that holds {MODEL}/ flashed this box and is still armed." in box.screen.text
    box.press("ok")
    assert whole(KEPT) and not DONE.exists()
    assert boot(box, plug_the_stick_back) and top(box) == "FirstUpdate" and whole(ARCHIVE)


def test_a_read_only_stick_whose_kept_archive_came_back_gets_it_kept_again_once_pulled(box):
    back_up(box)
    box.press("exit", "ok")
    box.machine.protect("/media/usb")
    assert boot(box) and top(box) == "FirstUpdate"
    restore_to_its_last_word(box, wizards=False)
    box.wait(60_000)
    assert "is still armed, and it can't be disarmed" in box.screen.text
    box.press("ok")
    assert whole(KEPT) and boot(box) and top(box) == "FirstUpdate" and whole(ARCHIVE)  # flashed again: taken back

    pull_the_stick(box)
    the_restore_waits_for_the_pulled_stick(box)


def test_a_stick_pulled_before_a_cancelled_restore_is_waited_for_after_a_flash_from_another(box):
    back_up(box)
    box.press("exit", "ok")
    assert boot(box) and top(box) == "FirstUpdate"
    pull_the_stick(box)
    box.press("red", "ok")  # exit without restoring: the archive keeps its name
    hand_made = Path("/media/hdd/hand")
    for name, content in {"imageversion": "quorvi-7.6.001\n", "force": ""}.items():
        box.write(hand_made / firmware.MODEL_FOLDER / name, content)
    assert boot(box, lambda box: box.machine.attach("/media/usb/", contents=hand_made)) and top(box) == "FirstUpdate"
    the_restore_waits_for_the_pulled_stick(box)
