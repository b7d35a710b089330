"""What a run of the receiver leaves in build/ as it ends."""

import os
import sys
import tempfile
import threading
from pathlib import Path

import pytest
from launch import keep
from receiver import terminal
from receiver.__main__ import hand_out_the_wizard_log

OLDER = Path("/media/usb/backup/QuorvinewFirms.log")
NEWER = Path("/media/hdd/backup/QuorvinewFirms.log")


def moved_folder():
    os.rename(NEWER.parent, "/media/hdd/elsewhere")
    NEWER.parent.symlink_to("elsewhere")


@pytest.mark.parametrize("put_newer, handed_out", [
    (lambda: NEWER.write_text("newer"), "newer"),
    (lambda: os.mkfifo(NEWER), "older"),
    (lambda: NEWER.symlink_to("/etc/hostname"), "older"),
    (lambda: (NEWER.write_text("newer"), moved_folder()), "older"),
    (NEWER.mkdir, "older"),
], ids=["file", "FIFO", "link", "folder behind a link", "folder"])
def test_the_newest_wizard_log_goes_out_only_as_a_regular_file_that_no_link_leads_to(box, put_newer, handed_out):
    box.write(OLDER, "older")
    os.utime(OLDER, (0, 0))
    NEWER.parent.mkdir(exist_ok=True)
    put_newer()
    with tempfile.TemporaryFile() as copy:
        handing_out = threading.Thread(target=hand_out_the_wizard_log, args=[copy], daemon=True)
        handing_out.start()
        handing_out.join(10)
        if waited := handing_out.is_alive():
            os.close(os.open(NEWER, os.O_WRONLY | os.O_NONBLOCK))  # the writer that it waits for
            handing_out.join()
        copy.seek(0)
        assert (waited, copy.read().decode()) == (False, handed_out)


@pytest.mark.parametrize("written", [b"the log of this run\n", b""])
def test_a_run_leaves_the_wizard_log_that_it_wrote_and_no_earlier_one(tmp_path, written):
    kept = tmp_path / "QuorvinewFirms.log"
    kept.write_text("the log of an earlier run\n")
    with tempfile.TemporaryFile() as copy:
        copy.write(written)
        copy.flush()
        keep(copy, kept)
    assert (kept.read_bytes() if kept.exists() else b"") == written


@pytest.mark.parametrize("key, status", [("q", 0), ("\x04", 0), ("\x03", 130)], ids=["q", "Ctrl-D", "Ctrl-C"])
def test_the_terminal_ends_with_the_status_that_its_last_key_asks_for(box, monkeypatch, key, status):
    reader, writer = os.pipe()
    os.write(writer, f"g{key}".encode())
    with open(reader) as keyboard:
        monkeypatch.setattr(sys, "stdin", keyboard)
        assert terminal.run(box) == status
    os.close(writer)
