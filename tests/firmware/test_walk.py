"""A random walk of sticks, backups, flashes, restores and power cuts, checked against a model of the promise."""

import os
from pathlib import Path

import pytest
from firmware_walk import Cut, FROZEN, replay, shrink, walk

# ./test walks a few hundred events; ./test --all several thousand.
LONG = os.environ.get("QUORVI_WALK") == "long"
WALKS, LENGTH = (100, 40) if LONG else (8, 40)


@pytest.mark.parametrize("seed", range(WALKS))
def test_a_random_walk_keeps_the_promise(box, seed):
    events, failure = walk(box, seed, LENGTH)
    if failure:
        shortest = shrink(box, events, failure)
        pytest.fail(f"seed {seed}: {replay(box, shortest)}\nshrunk to {len(shortest)} of {len(events)} events:\n"
                    + "".join(f"    {event!r},\n" for event in shortest), pytrace=False)


# Walks that once broke the promise, shrunk to their shortest.
FOUND = {
    "step 4 arms no image that brings only noforce.update": ["backup A zip update plain no later"],
    "a stick that a partition notice disarmed is not warned of": [
        "backup A zip mark readme no reboot", "plug H sdc1 running", "pull A", "restore run"],
    "a stick that step 4 left unarmed is not warned of": [
        "pull A", "plug B usb off", "backup B zip bare plain yes later", "pull B", "hand H", "restore run"],
    "a write-protected armed stick is named as it is plugged in": [
        "pull A", "plug H usb running", "backup H folder mark plain yes later", "lock H", "pull H", "reboot",
        "plug H sdc1 running"],
    "a write-protected stick that flashes again gets its kept archive back": [
        "pull A", "hand H", "setting", "backup H zip mark plain no later", "pull H", "plug B usb off", "restore run",
        "backup B zip mark plain yes later", "lock B", "hand H", "restore cancel", "reboot", "restore run"],
    "a write-protected stick that took its kept archive back keeps it again when pulled": [
        "backup A zip mark plain no later", "lock A", "reboot", "restore run", "pull A", "restore run",
        "plug A usb off"],
    "a stick that was away when the restore was cancelled stays in the ledger": [
        "backup A zip mark plain no reboot", "pull A", "restore cancel", "hand H", "restore run", "pull H",
        "plug A usb off"],
    "a restore that answers the record settles the same stick where it is named as lost": [
        "pull A", "plug H usb off", "backup H zip mark plain yes later", "reboot", "pull H", "restore cancel",
        "hand H", "restore run", "pull H", "plug B usb running", "backup B zip bare plain yes later"],
    "a write-protected stick armed by hand, on which step 3 stopped, stays the user's": [
        "backup A zip bare readme no later", "pull A", "hand H", "lock H", "restore cancel",
        "backup H folder mark plain yes later", "pull H", "plug A sdc1 off", "plug H usb running"],
    "a write-protected lost stick is named as it is plugged in elsewhere": [
        "backup A zip mark readme no reboot", "lock A", "pull A", "restore run", "plug H usb off",
        "backup H zip mark plain yes later", "plug A sdc1 running"],
}


@pytest.mark.parametrize("events", FOUND.values(), ids=FOUND)
def test_a_walk_that_once_broke_the_promise_keeps_it(box, events):
    if any(" cut=" in event for event in events) and not Cut().available:
        pytest.skip("the stand-in for power cuts is preloaded only into the native build")
    assert replay(box, events) is None


def test_a_power_cut_freezes_the_disks_just_before_the_change_it_was_armed_for(box):
    cut = Cut()
    if not cut.available:
        pytest.skip("the stand-in for power cuts is preloaded only into the native build")
    folder = Path("/media/usb/cut")
    folder.mkdir()
    (folder / "kept").write_text("old")
    Path("/tmp/elsewhere").write_text("not a disk")  # not counted
    cut.arm(4)
    (folder / "kept").write_text("new")  # the first change opens and truncates, the second writes
    (folder / "made").mkdir()
    os.rename(folder / "kept", folder / "renamed")  # the fourth
    (folder / "made").rmdir()
    assert cut.disarm()
    frozen = FROZEN / "media/usb/cut"
    assert sorted(path.name for path in frozen.iterdir()) == ["kept", "made"]
    assert (frozen / "kept").read_text() == "new" and (FROZEN / "etc").is_dir()
    assert sorted(path.name for path in folder.iterdir()) == ["renamed"]  # and everything went on
