import gzip
import os
from pathlib import Path

import pytest
from firmware_kit import (ARCHIVE, BACKUP, DONE, LOG, MODEL, OLDER_NAME, armed_for_the_flash, first_run, make_backup,
                          names, plugin, top)

PLUGINS = {"etc/plugins": "enigma2-plugin-a\n"}


@pytest.fixture
def wizard(box):
    make_backup(PLUGINS)
    armed_for_the_flash()
    return first_run(box)


@pytest.mark.parametrize("keys", [["yellow"], ["blue"], ["left"], ["red", "down", "ok"], ["exit", "exit"]])
def test_a_stopped_countdown_waits_for_green(box, wizard, keys):
    box.wait(2000)
    assert (wizard["key_green"].getText(), wizard["infoNet"].getText()) == ("Continue(34)", box.machine.ADDRESS)
    box.press(*keys)
    box.wait(60_000)
    assert box.screen is wizard and (wizard.paso, wizard["key_green"].getText()) == (-1, "Continue")
    box.press("green")
    assert wizard.paso == 0


def test_no_key_stalls_a_restore_and_the_exit_question_only_pauses_it(box, wizard):
    box.press("ok")
    for _ in range(20):
        box.press("yellow", "blue", "up", "green", "ok")
        step = wizard.paso
        box.press("red")
        box.wait(4000)
        assert box.screen.text == "Exit without restoring data?" and wizard.paso == step
        box.press("exit", "yellow")
        box.wait(1000)
        if wizard.paso == 5:
            break
    assert wizard["list"].visible and LOG.read_text().count("->NET RESTART OK") == 1


@pytest.mark.parametrize("moment", [4500, 7700], ids=["network restart", "index refresh"])
def test_leaving_while_the_host_works_is_safe(box, wizard, moment):
    box.press("green")
    box.wait(moment)
    assert not wizard.TimerRes.isActive()
    box.press("red", "ok")
    box.wait(10_000)
    assert top(box) == "Home"


def test_declining_retires_only_an_archive_under_the_older_name(box, wizard):
    box.press("red", "ok")
    assert top(box) == "Home" and names(BACKUP) == [LOG.name, ARCHIVE.name]
    box.write(OLDER_NAME)
    first_run(box)
    box.press("red", "ok")
    assert names(BACKUP) == [LOG.name, f"{LOG.name}.bk", "quorvibackup.cancel.tar.gz", ARCHIVE.name]
    assert Path(f"{LOG}.bk").read_text().endswith("->USER CANCELED\n")


def test_an_incompatible_image_gets_no_backup_unless_the_folder_allows_it(box):
    make_backup(PLUGINS)
    box.hardware.image_version, box.hardware.image_build = "7.2", "001"
    assert "Clean installation is required." in first_run(box)["text"].getText()
    box.press("yellow")
    box.wait(35_000)
    assert top(box) == "Home" and ARCHIVE.exists() and LOG.read_text().startswith("->VERSION NO COMPATIBLE [7.2.001]\n")

    box.hardware.image_build = "00"
    assert not first_run(box).incompatible
    box.hardware.image_build = "001"
    box.write(BACKUP / "QuorviNewFirms.xml")
    assert not first_run(box).incompatible


@pytest.mark.parametrize("archive, version, keys, wait", [
    (ARCHIVE, "7.5.003", ["red", "ok"], 0),
    (OLDER_NAME, "7.5.003", ["red", "ok"], 0),
    (ARCHIVE, "7.2.001", ["red"], 0),
    (ARCHIVE, "7.2.001", [], 35_000),
], ids=["yes to the exit question", "the same, older name", "incompatible, red", "incompatible, by itself"])
def test_leaving_without_restoring_disarms_the_stick(box, archive, version, keys, wait):
    make_backup(PLUGINS, archive)
    box.write(LOG, "-> USB[/media/usb/]\n-> PATH[/simbox/update/]\n")
    for marker in ("force", "quorviforce"):
        box.write(MODEL / marker)
    box.hardware.image_version, _, box.hardware.image_build = version.rpartition(".")
    first_run(box)
    box.press(*keys)
    box.wait(wait)
    assert top(box) == "Home" and names(MODEL) == ["noforce"]
    assert f"\n-> USB PATH[{MODEL}/]\n-> NOFORCE RESTORED\n" in LOG.read_text()
    assert archive.exists() != (archive == OLDER_NAME)


def test_an_archive_that_is_a_link_is_not_restored_through_it_and_its_target_survives(box, wizard):
    """The backup folder may lie on the stick, which is outside input."""
    contents = ARCHIVE.rename(DONE).read_bytes()
    ARCHIVE.symlink_to(DONE.name)
    box.wait(39_000)
    assert box.screen.type == box.screen.TYPE_ERROR and "missing or damaged" in box.screen.text
    assert not wizard["list"].visible and DONE.read_bytes() == contents


def rewrite(change):
    return lambda box: ARCHIVE.write_bytes(change(ARCHIVE.read_bytes()))


@pytest.mark.parametrize("mishap", [
    lambda box: ARCHIVE.unlink(),
    rewrite(lambda data: b""),
    rewrite(lambda data: data[:-20_000]),
    rewrite(lambda data: data[:-8] + bytes(8)),
    rewrite(lambda data: gzip.compress(gzip.decompress(data)[:1024])),
    rewrite(lambda data: gzip.compress(b"no tar" * 1000)),
    lambda box: box.machine.protect("/var/log"),
], ids=["missing", "empty", "cut", "wrong checksum", "no end mark", "no tar", "unpacking fails"])
def test_a_failed_restore_keeps_every_archive_and_still_disarms_the_stick(box, mishap):
    make_backup({"var/log/first": "1", "var/log/second": os.urandom(100_000)})
    box.write(DONE, "the only good one")
    box.write(LOG, "USB[/media/usb/] PATH[simbox/update/]")
    box.write(MODEL / "force")
    wizard = first_run(box)
    mishap(box)
    archives = {path: path.read_bytes() for path in BACKUP.glob("*.gz")}

    box.wait(39_000)
    assert box.screen.type == box.screen.TYPE_ERROR
    box.wait(30_000)
    box.press("exit")  # the installer of extra plugins
    assert "ERROR restoring" in wizard["text"].getText()
    box.wait(31_000)
    assert box.shutdown == "reboot" and names(MODEL) == ["noforce"] and names("/var/log") == []
    assert {path: path.read_bytes() for path in BACKUP.glob("*.gz")} == archives
    log = LOG.read_text()
    assert "\n->ERROR [ERROR restoring" in log and "->Restored" not in log and "BACKUP RENAMED" not in log
    assert "\n-> FORCE RENAMED TO NOFORCE\n **** END - REBOOT ****\n\n" in log


@pytest.mark.parametrize("binary, script, logged", [
    (False, "echo wget returned 1: bad address; exit 1", "Retrun Bad Adress"),
    (True, r"printf 'wget returned 1 \377'; exit 1", "feeds are down for maintenance"),
    (False, "exit 255", "FAILED"),
])
def test_a_failed_network_or_index_is_logged_and_the_steps_go_on(box, binary, script, logged):
    make_backup({**PLUGINS, "usr/bin/enigma2_pre_start.sh": ""})
    wizard = first_run(box)
    box.tool("opkg", script)
    plugin(box).Console.binary, plugin(box).iNetwork.restart_succeeds = binary, False
    box.wait(50_000)
    assert LOG.read_text().endswith(f"\n->NET RESTART FAILED\n->OPKG UPDATE {logged}\n") and wizard["list"].visible
    assert os.stat("/usr/bin/enigma2_pre_start.sh").st_mode & 0o777 == 0o755


@pytest.mark.parametrize("small, megabytes, priority", [(True, 259, 26), (True, 260, 1), (False, 259, 1)])
def test_the_wizard_comes_late_only_on_a_small_flash(box, monkeypatch, small, megabytes, priority):
    module = plugin(box)
    box.load("Components.SystemInfo").BoxInfo["SmallFlash"] = small
    box.machine.mount("/media/flash", megabytes << 20)
    monkeypatch.chdir("/")  # the way back
    os.chroot("/media/flash")
    try:
        answer = module.WizardPriority()
    finally:
        os.chroot(".")
    assert answer == priority
