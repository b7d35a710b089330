"""What the firmware manager writes in /tmp, where any process may have left a link."""

import os
from pathlib import Path

import pytest
from firmware_kit import OLDER_NAME, ZIP, back_up, make_zip, plugin
from special_files import in_child

VICTIM = Path("/etc/victim.conf")


def first_run(box):
    box.write(f"/media/usb/backup/{OLDER_NAME.name}")
    box.write("/etc/forzar-quorvi.info")
    plugin(box).Plugins()


def mismatching_unpack(box):
    make_zip({"simbox/update/rootfs.bin": "whole"})
    box.write("/media/usb/simbox/update/rootfs.bin", "cut")
    assert not plugin(box).verificaDes(str(ZIP), "/media/usb/")


def link_during_the_backup(path, archiver):
    """The archiver leaves the link again, after the backup has removed whatever lay there."""
    def run(box):
        box.tool("tar", f"ln -sf {VICTIM} {path}; {archiver}")
        back_up(box)
    return run


def output_of(**arguments):
    def run(box):
        assert plugin(box).cargaosinfo("echo one; echo two", **arguments) == "one\ntwo\n"
    return run


def record_of(box):
    assert plugin(box).cargaosinfo2("true", "record") == "OK"


# Each path, the road that writes it, and what it holds afterwards: nothing when the road removes it.
WRITTEN = {
    "hand-over": ("/tmp/QuorvinewFirmsPath.log", first_run, "/media/usb/::/media/usb/backup/\n"),
    "backup list": ("/tmp/rutascopiar", back_up, " /etc/plugins\n"),
    "armed stick": ("/tmp/vyxnewfirms_armed", link_during_the_backup("/tmp/vyxnewfirms_armed", '/opt/tools/tar "$@"'),
                    "/media/usb/simbox/update/\n"),
    "backup failure": ("/tmp/vyxnewfirm.log", link_during_the_backup("/tmp/vyxnewfirm.log", "true"),
                       "is the device full?\n"),
    "unpack report": ("/tmp/vyxnewfirms_errzip.log", mismatching_unpack, " :: rootfs.bin-5\n"),
    "command output": ("/tmp/tempcopy", output_of(), None),
    "backup output": ("/tmp/vyxnewfirm.log", output_of(guardarlog="vyxnewfirm.log"), "one\ntwo\n"),
    "command record": ("/tmp/record", record_of, "\n** true **\n0\n"),
}


@pytest.mark.parametrize("path, road, holds", WRITTEN.values(), ids=WRITTEN)
def test_a_link_at_a_path_in_tmp_is_replaced_and_never_followed(box, path, road, holds):
    """The link leads to a root-only file, which stays as it was."""
    box.write(VICTIM, "root's own\n", 0o600)
    Path(path).symlink_to(VICTIM)
    road(box)
    assert (VICTIM.read_text(), VICTIM.stat().st_mode & 0o777) == ("root's own\n", 0o600)
    if holds is None:
        assert not os.path.lexists(path)
    else:
        assert not Path(path).is_symlink() and Path(path).is_file() and Path(path).read_text().endswith(holds)


# What may take the place of the runner's output file while its command runs.
SWAPPED_IN = {"fifo": "mkfifo {}", "device": "ln -s /dev/zero {}", "sparse file": "dd of={} bs=1 seek=10G count=0"}


@pytest.mark.parametrize("log", [None, "vyxnewfirm.log"], ids=["command output", "backup output"])
@pytest.mark.parametrize("swap", SWAPPED_IN.values(), ids=SWAPPED_IN)
def test_what_takes_the_place_of_the_output_meanwhile_is_read_within_bounds(box, swap, log):
    output = Path("/tmp", log or "tempcopy")
    line = f"sh -c 'echo one && rm {output} && {swap.format(output)} 2>/dev/null'"
    read = in_child(lambda: plugin(box).cargaosinfo(line, guardarlog=log), seconds=10)
    if swap.startswith("dd"):  # a regular file, read no further than any backup's listing
        assert read.startswith("\0" * 9000 + "...\n...\n") and read.endswith("for complete view ***")
    else:
        assert read == "Error"
    assert os.path.lexists(output) == bool(log)
