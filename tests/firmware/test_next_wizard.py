"""The restore wizard is one of the first-run wizards: however it ends, the GUI goes on to the next one."""

import pytest
from firmware_kit import ARCHIVE, DONE, LOG, answer_the_question, first_run, make_backup, restore, top

NO_PLUGINS = {"etc/plugins": ""}


def restored(box):
    restore(box, NO_PLUGINS)
    answer_the_question(box, "yes")  # to the installer of extra plugins, which is left at once
    box.press("exit")
    box.wait(31_000)
    assert DONE.exists()


def failed(box):
    make_backup(NO_PLUGINS)
    first_run(box)
    ARCHIVE.write_bytes(b"")
    box.wait(69_000)  # the error, and the question about extra plugins, time out
    box.press("exit")
    box.wait(31_000)
    assert "->ERROR [ERROR restoring" in LOG.read_text()


def declined(box):
    make_backup(NO_PLUGINS)
    first_run(box)
    box.press("red", "ok")


def incompatible(box):
    make_backup(NO_PLUGINS)
    box.hardware.image_version, box.hardware.image_build = "7.2", "001"
    first_run(box)
    box.wait(35_000)


@pytest.mark.parametrize("road", [restored, failed, declined, incompatible])
def test_every_road_hands_over_to_the_next_wizard(box, road):
    box.tool("reboot", "exit 0")  # so that the GUI lives on after the restore
    road(box)
    assert (top(box), box.shutdown) == ("Home", None)
