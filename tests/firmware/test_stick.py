import io
import os
import re
import shutil
import stat
import zipfile
import zlib
from pathlib import Path
from unittest import mock

import pytest
from firmware_kit import (ARCHIVE, FOLDER, LOG, MODEL, ZIP, back_up, dismiss_error, make_unreadable, make_zip, members,
                          names, open_manager, plugin, top)
from special_files import fifo, in_child, zeros

FOLDER_SOURCE = "simbox/update/"
IMAGE = {"imageversion": "quorvi-7.5.003\n", "kernel.bin": "k" * 999, "rootfs.bin": bytes(range(251)) * 99 + b"the end",
         "noforce": ""}
OLD_IMAGE = {"imageversion": "quorvi-7.4.001\n", "kernel.bin": "old", "force": ""}  # armed by hand
REFUSED = f"* ERROR decompresing ZIP File -> {ZIP}"


def test_an_image_with_several_folders_and_odd_names_replaces_the_old_files(box):
    contents = {"simbox/update/rootfs.bin": "new", "simbox/my boot/año 1.bin": "boot", "boot/boot": "b", "readme": "r"}
    make_zip({"simbox/": "", **contents, "simbox/update/imageversion": "7.5"})
    for name in ("stale.bin", ".hidden", "folder/file"):
        box.write(MODEL / name)
    assert back_up(box).paso == 4
    assert names(MODEL) == [".hidden", "folder", "imageversion", "rootfs.bin"]
    assert "\n->DELETED FOLDER [/media/usb/][simbox/update/]\n\n-> BOX[" in LOG.read_text()

    entries, folder = plugin(box).devzip(str(ZIP))
    assert (entries[0], len(entries), folder) == ((3, "rootfs.bin"), 4, "simbox/update/")
    assert [plugin(box).ziparchivook(entry, f"{MODEL}/") for entry in (entries[0], (4, "rootfs.bin"), None)] == [
        True, False, False]
    box.write("/media/usb/simbox/my boot/año 1.bin", "cut")
    assert not plugin(box).verificaDes(str(ZIP), "/media/usb/")
    assert (plugin(box).devzip("/absent"), plugin(box).devzip("/etc/hosts")) == ((None, None), ([], None))


def test_a_zip_whose_listing_is_cut_is_refused_with_a_reason(box):
    make_zip({f"simbox/update/part{number:05}": "x" for number in range(30_000)})
    with zipfile.ZipFile(ZIP) as image:
        image.extractall("/media/usb")
    uncheckable = f"{ZIP} lists more members than can be checked"
    with pytest.raises(ValueError, match=re.escape(uncheckable)):
        plugin(box).devzip(str(ZIP))
    assert not plugin(box).verificaDes(str(ZIP), "/media/usb/")
    assert Path("/tmp/vyxnewfirms_errzip.log").read_text() == f"/media/usb/ :: {uncheckable}\n"


@pytest.mark.parametrize("folder", ["/", "//", "./", "xxx/"])
def test_the_top_of_the_stick_is_never_emptied(box, folder):
    box.machine.detach("/media/usb/")
    box.machine.attach("/media/usb2/")
    make_zip({"a/b": "c", "imageversion": "7.5"}, "/media/usb2/quorvi_usb.zip")
    box.write(FOLDER / "configbox.conf", f"###900\n{folder}\n")
    assert back_up(box).paso == 4
    assert names("/media/usb2") == [".quorvi-stick", "a", "imageversion", "quorvi_usb.zip"]


def damage(box):
    make_zip({"simbox/update/rootfs.bin": "whole"})
    checksum = zlib.crc32(b"whole").to_bytes(4, "little")
    ZIP.write_bytes(ZIP.read_bytes().replace(checksum, bytes(4)))


def make_image(contents=IMAGE, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(ZIP, "w", method) as image:
        for name, content in contents.items():
            image.writestr(FOLDER_SOURCE + name, content)
    return ZIP


def flip_a_byte(member="rootfs.bin"):
    """Damages one byte in the middle of a member's data, as a bad sector or a bad download does."""
    make_image()
    with zipfile.ZipFile(ZIP) as image:
        info = image.getinfo(FOLDER_SOURCE + member)
    data = bytearray(ZIP.read_bytes())
    start = info.header_offset + 30 + int.from_bytes(data[info.header_offset + 26:info.header_offset + 30], "little")
    data[start + info.compress_size // 2] ^= 0x10
    ZIP.write_bytes(data)


def fill_the_stick(box):
    make_zip({f"{FOLDER_SOURCE}imageversion": "quorvi-7.5.003\n", f"{FOLDER_SOURCE}rootfs.bin": bytes(8 << 20)})
    box.machine.resize("/media/usb", 4 << 20)


def leave_no_room(box):
    name = FOLDER_SOURCE + "rootfs.bin"
    with zipfile.ZipFile(ZIP, "w", zipfile.ZIP_STORED) as image:  # 3 MB exactly, with its headers
        image.writestr(name, bytes((3 << 20) - 30 - 46 - 22 - 2 * len(name)))
    assert ZIP.stat().st_size == 3 << 20
    box.machine.resize("/media/usb", 7 << 20)


def use_a_trusting_unzip(box):
    make_zip({"../../etc/evil": "x"})
    box.tool("unzip", '[ "$1" = -l ] && echo "1  01-01-2020 00:00   ../../etc/evil" || touch /etc/evil')


def list_more_once_checked(box):
    """The zip is listed whole when it is checked, and past what a command may print once it is unpacked."""
    box.tool("unzip", f'{os.readlink("/usr/bin/unzip")} unzip "$@"; status=$?\n'
             f'[ "$1" = -l ] && [ -e /tmp/listed ] && head -c 2000000 /dev/zero | tr "\\0" "\\n"\n'
             '[ "$1" = -l ] && touch /tmp/listed\nexit $status')


@pytest.mark.parametrize("mishap, message", [
    (lambda box: box.machine.detach("/media/usb/"), f"* ERROR decompresing ZIP File -> {ZIP}"),
    (use_a_trusting_unzip, f"* ERROR decompresing ZIP File -> {ZIP}"),
    (lambda box: setattr(box.screen, "mediausb", ""), f"* ERROR decompresing ZIP File -> {ZIP}"),  # no stick
    (damage, "* ERROR decompresing ZIP File - "),
    (lambda box: flip_a_byte(), "* ERROR decompresing ZIP File - "),
    (fill_the_stick, "ERROR decompresing ZIP File\nThe unzipped files do not match the contents of the zip file!\n"
     f"File: {ZIP}\nInstall Path: /media/usb/:\n->/media/usb/ :: simbox/update/ :: rootfs.bin-8388608"),
    (lambda box: ZIP.write_text("no zip"), f"* ERROR decompresing ZIP File -> {ZIP}"),
    (lambda box: box.tool("unzip", '[ "$1" = -o ] && umount -l /media/usb; true'), "* ERROR decompresing ZIP File - "),
    (lambda box: box.tool("unzip", f'{os.readlink("/usr/bin/unzip")} unzip "$@"; [ "$1" = -l ]'),
     "* ERROR decompresing ZIP File - "),  # unzip fails, yet all but the markers held back lies on the stick
    (list_more_once_checked, "ERROR decompresing ZIP File\nThe unzipped files do not match the contents of the zip file!\n"
     f"File: {ZIP}\nInstall Path: /media/usb/:\n->/media/usb/ :: {ZIP} lists more members than can be checked"),
    (leave_no_room, "Not free space avaiable in usb device: \n/media/usb/ 4.0Mb free, need at least 4.2Mb"),
    (lambda box: box.machine.protect("/media/usb"),
     "ERROR decompresing ZIP File\nCannot write the file /media/usb/\nRead-only file system"),
    (lambda box: setattr(plugin(box), "Freespace", lambda path: 1 / 0), "Error: ZeroDivisionError: division by zero"),
])
def test_an_image_that_cannot_be_unpacked_is_reported_and_not_armed(box, mishap, message):
    manager = open_manager(box)
    box.press("green", "green")
    mishap(box)
    box.wait(1000)
    assert dismiss_error(box) == manager["texto"].getText() == message
    assert manager.paso == 0 and "\n->ERROR [" in LOG.read_text() and "USB[" not in LOG.read_text()
    assert "etc/plugins" in members(ARCHIVE) and not (MODEL / "force").exists() and not os.path.exists("/etc/evil")
    assert not (MODEL / "imageversion").exists()
    box.press("green")
    assert box.screen is manager and manager.paso == 1


class Stream(io.RawIOBase):
    """A file that can't seek, as a pipe: the zip's members then carry their sizes behind their data."""

    def __init__(self, file):
        self.file = file

    def writable(self):
        return True

    def write(self, data):
        return self.file.write(data)


@pytest.mark.parametrize("damaged", [False, True])
@pytest.mark.parametrize("streamed", [False, True])
def test_a_stored_member_is_checked_and_a_bad_image_is_not_left_armed(box, damaged, streamed):
    with open(ZIP, "wb") as file, zipfile.ZipFile(Stream(file) if streamed else file, "w", zipfile.ZIP_STORED) as image:
        image.comment = b"a comment"
        image.writestr("simbox/update/force", "")
        image.writestr("simbox/update/imageversion", "quorvi-7.5.003")
        image.writestr("simbox/update/kernel.bin", "k" * 999, zipfile.ZIP_DEFLATED)
        image.writestr("simbox/update/rootfs.bin", bytes(range(251)) * 999 + b"the end")
    assert (zipfile.ZipFile(ZIP).getinfo("simbox/update/rootfs.bin").flag_bits & 8) == 8 * streamed
    if damaged:
        ZIP.write_bytes(ZIP.read_bytes().replace(b"the end", b"the enD"))
    manager = back_up(box)
    assert (manager.paso, (MODEL / "force").exists()) == ((0, False) if damaged else (4, True))


def test_a_zip_cannot_write_outside_the_stick(box):
    make_zip({"../evil": "x", "simbox/../../../etc/evil": "x", "/evil": "x"})
    back_up(box)
    assert not any(map(os.path.exists, ("/media/evil", "/etc/evil", "/evil")))


# An image that comes armed is disarmed by step 3, with all of this model's folders, and armed again by step 4; a
# marker that came disarmed stays so, but for "noforce", which step 4 arms.
@pytest.mark.parametrize("before, read_only, after, items, automatic", [
    (["noforce"], False, ["force", "quorviforce"], ["NOFORCE RENAMED", "FORCE MODE ENABLED"], True),
    (["noforce", "force"], False, ["force", "quorviforce"], ["NOFORCE RENAMED", "FORCE MODE ENABLED"], True),
    (["force.update"], False, ["force.update", "quorviforce"], ["FORCE MODE ENABLED"], True),
    (["noforce.update"], False, ["noforce.update"], [], False),
    (["noforce", "noforce.update"], False, ["force", "noforce.update", "quorviforce"],
     ["NOFORCE RENAMED", "FORCE MODE ENABLED"], True),
    (["rootfs.bin"], False, ["rootfs.bin"], [], False),
    (["rootfs.bin"], True, ["rootfs.bin"], [], False),  # nothing to arm: the manual instruction will do
    (["noforce.update"], True, ["noforce.update"], [], False),
    (["noforce"], True, ["noforce"], None, False),
    (["force"], True, ["force"], None, False),
])
def test_the_markers_are_armed_and_logged_as_they_really_are(box, before, read_only, after, items, automatic):
    box.write(FOLDER / "configbox.conf", f"###900\n{FOLDER_SOURCE}\nHold the button\n")
    for name in before:
        box.write(MODEL / name)
    if read_only:
        box.machine.protect("/media/usb")
    manager = back_up(box, FOLDER_SOURCE)
    assert (names(MODEL), manager.auto) == (after, automatic)
    if items is None:  # nothing could disarm what it armed
        assert re.search("Read-only file system|could not be renamed", dismiss_error(box)) and manager.paso == 0
        return
    assert LOG.read_text().endswith("\n-> ".join(["Hold the button]", *items, "WAIT FOR REBOOT"]))
    assert "\n-> SOURCE USB[(NA)]\n" in LOG.read_text() and "\n-> ZIP[NOZIP]\n" in LOG.read_text()
    assert manager["texto"].getText() == (
        "\nPress [GREEN] for reboot box and flash new usb image.\nUsb path form image firmware: simbox/update/\n\n"
        f"{'If the installation does not start automatically: ' * automatic}Hold the button")


@pytest.mark.parametrize("markers, after, items", [
    (["noforce"], ["force", "quorviforce"], ["NOFORCE RENAMED", "FORCE MODE ENABLED"]),
    (["force"], ["force", "quorviforce"], ["FORCE MODE ENABLED"]),
    (["force.update"], ["force.update", "quorviforce"], ["FORCE MODE ENABLED"]),
    (["noforce.update"], ["noforce.update"], []),
    (["noforce", "noforce.update"], ["force", "noforce.update", "quorviforce"],
     ["NOFORCE RENAMED", "FORCE MODE ENABLED"]),
])
def test_a_zip_arms_its_markers_that_came_armed_and_of_the_disarmed_ones_only_noforce(box, markers, after, items):
    box.write(FOLDER / "configbox.conf", f"###900\n{FOLDER_SOURCE}\nHold the button\n")
    make_image({name: content for name, content in IMAGE.items() if name != "noforce"} | dict.fromkeys(markers, ""))
    manager = back_up(box)
    assert manager.paso == 4 and manager.auto == bool(items)
    assert [name for name in names(MODEL) if name not in {"imageversion", "kernel.bin", "rootfs.bin"}] == after
    assert LOG.read_text().endswith("\n-> ".join(["Hold the button]", *items, "WAIT FOR REBOOT"]))


@pytest.mark.parametrize("marker", ["noforce", "force"])
def test_without_a_log_to_disarm_it_by_the_stick_is_not_armed(box, marker):
    make_image({**{name: content for name, content in IMAGE.items() if name != "noforce"}, marker: ""})
    make_unreadable(LOG)
    manager = back_up(box)
    assert dismiss_error(box).startswith(f"Cannot write the file {LOG}")
    assert manager.paso == 0 and names("/media/usb") == [ZIP.name]


def test_what_a_failed_unpack_wrote_is_removed_and_never_offered_or_armed(box):
    flip_a_byte()
    manager = back_up(box)
    assert dismiss_error(box) == "* ERROR decompresing ZIP File - " and names("/media/usb") == [ZIP.name]
    assert "\n->DELETED UNPACKED FILES [/media/usb/][simbox/update/]\n->ERROR [" in LOG.read_text()

    box.press("green")
    assert plugin(box).selusbs.choices[FOLDER_SOURCE] == f"Enter the new firm in usb stick {FOLDER_SOURCE}"
    assert not manager["ckfile"].visible
    while plugin(box).selusbs.value != FOLDER_SOURCE:
        box.press("right")
    box.press("green", "green")
    box.wait(1000)
    assert manager.paso == 4 and not MODEL.exists() and "FORCE" not in LOG.read_text()


LOCAL = (b"PK\3\4", {"method": 8, "checksum": 14, "size": 22, "name": 30})
CENTRAL = (b"PK\1\2", {"method": 10, "checksum": 16, "size": 24, "name": 46})


def rewrite(directory, member, field, value):
    """Changes a field of a member's record in the zip's local headers or in its central directory."""
    signature, offsets = directory
    data, name = bytearray(ZIP.read_bytes()), (FOLDER_SOURCE + member).encode()
    for found in re.finditer(re.escape(signature), data):
        start = found.start() + offsets[field]
        if data.startswith(name, found.start() + offsets["name"]):
            data[start:start + len(value)] = value
    ZIP.write_bytes(data)


def stored_and_damaged():
    make_image(method=zipfile.ZIP_STORED)
    ZIP.write_bytes(ZIP.read_bytes().replace(b"the end", b"the enD"))
    rewrite(CENTRAL, "rootfs.bin", "method", b"\x08")


def with_a_link():
    make_image()
    with zipfile.ZipFile(ZIP, "a") as image:
        link = zipfile.ZipInfo(FOLDER_SOURCE + "lead")
        link.create_system, link.external_attr = 3, (stat.S_IFLNK | 0o777) << 16
        image.writestr(link, "/etc")


def in_zip64():
    """Its own records, which `unzip` can't read."""
    with mock.patch.object(zipfile, "ZIP64_LIMIT", 1000):
        make_image(method=zipfile.ZIP_STORED)


def with_zip64_extensions():
    """Sizes in extensions of the local headers, which `unzip` reads."""
    with zipfile.ZipFile(ZIP, "w", zipfile.ZIP_DEFLATED) as image:
        for name, content in IMAGE.items():
            with image.open(FOLDER_SOURCE + name, "w", force_zip64=True) as member:
                member.write(content.encode() if isinstance(content, str) else content)


def stored_with_two_sizes(change):
    make_image(method=zipfile.ZIP_STORED)
    real = (zipfile.ZipFile(ZIP).getinfo(FOLDER_SOURCE + "rootfs.bin").file_size + change).to_bytes(4, "little")
    rewrite(LOCAL, "rootfs.bin", "size", real)
    rewrite(CENTRAL, "rootfs.bin", "size", real)


def with_a_name(name):
    """An image with a member of that name, which the zip writer would not store as it stands."""
    make_zip({f"{FOLDER_SOURCE}{key}": value for key, value in IMAGE.items()} | {name.replace("/", "X", 1): "x"})
    ZIP.write_bytes(ZIP.read_bytes().replace(name.replace("/", "X", 1).encode(), name.encode()))


def without(name, **added):
    make_image({key: value for key, value in IMAGE.items() if key != name} | added)


@pytest.mark.parametrize("make, reason", [
    (stored_and_damaged, ""),
    (lambda: make_image() and rewrite(LOCAL, "kernel.bin", "name", b"simbox/updatf"), ""),
    (lambda: make_image() and rewrite(LOCAL, "imageversion", "name", b"simbox/updatf"), ""),
    (lambda: make_image() and rewrite(CENTRAL, "kernel.bin", "name", b"simbox/updatf"), ""),
    (lambda: make_image() and rewrite(LOCAL, "kernel.bin", "checksum", bytes(4)), ""),
    (lambda: make_image(method=zipfile.ZIP_STORED) and rewrite(CENTRAL, "kernel.bin", "size", (998).to_bytes(4, "little")),
     ""),
    (with_a_link, ""),
    (lambda: stored_with_two_sizes(-100), "is stored, but its two sizes differ"),
    (lambda: stored_with_two_sizes(+100), "is stored, but its two sizes differ"),
    (lambda: without("noforce", **{"force/readme": "r", "noforce/readme": "r"}), "a marker or the version file"),
    (lambda: without("noforce", force="", **{"noforce/": ""}), "a marker or the version file"),
    (lambda: without("imageversion", **{"imageversion/7.5": ""}), "a marker or the version file"),
    (lambda: with_a_name("other/../../../etc/evil"), "leads out of the stick"),
    (lambda: with_a_name("/etc/evil2"), "leads out of the stick"),
    (lambda: make_image() and os.truncate(ZIP, ZIP.stat().st_size * 2 // 3), "it has no end record"),
    (lambda: make_image() and os.remove("/usr/bin/unzip"), "unzip can't list it"),
], ids=["method", "local name", "version's name", "central name", "checksum", "size", "link",
        "stored sizes smaller", "stored sizes larger", "markers in folders", "marker as a folder", "version folder",
        "dots", "absolute", "cut short", "no unzip"])
def test_a_zip_that_would_unpack_otherwise_than_checked_is_refused_before_the_cleaning(box, make, reason):
    for name, content in OLD_IMAGE.items():
        box.write(MODEL / name, content)
    make()
    manager = back_up(box)
    assert dismiss_error(box) == REFUSED and manager.paso == 0
    assert reason in re.search(r"\n->REFUSED ZIP \[(.*)\]\n", LOG.read_text())[1]
    assert names("/media/usb") == [ZIP.name, "simbox"] and not any(map(os.path.exists, ("/etc/evil", "/etc/evil2")))
    assert names(MODEL) == ["imageversion", "kernel.bin", "noforce"]  # as it was, but disarmed


def test_an_image_without_its_version_file_is_unpacked_and_armed(box):
    make_zip({f"{FOLDER_SOURCE}kernel.bin": "k", f"{FOLDER_SOURCE}noforce": "", "simbox/imageversion": "7.5"})
    manager = back_up(box)
    assert manager.paso == 4 and names(MODEL) == ["force", "kernel.bin", "quorviforce"]
    assert "\n-> SOURCE USB[(NA)]\n" in LOG.read_text()
    assert "\n* ZIP File decompresed - Usb path form image firmware: simbox/update/\n\n" in manager["texto"].getText()


def test_a_failed_unpack_removes_all_it_wrote_and_keeps_what_was_there(box):
    """A small zip whose large member lies in a sub-folder fills the stick."""
    make_zip({f"{FOLDER_SOURCE}imageversion": "7.5", f"{FOLDER_SOURCE}big/rootfs.bin": bytes(8 << 20), "boot/boot": "b"})
    box.write(MODEL / "folder/mine", "mine")  # the cleaning keeps sub-folders
    box.write("/media/usb/simbox/mine", "mine")
    box.machine.resize("/media/usb", 4 << 20)
    manager = back_up(box)
    assert dismiss_error(box).startswith("ERROR decompresing ZIP File\nThe unzipped files do not match")
    assert manager.paso == 0 and names("/media/usb") == [ZIP.name, "simbox"]
    assert (names("/media/usb/simbox"), names(MODEL), names(MODEL / "folder")) == (["mine", "update"], ["folder"], ["mine"])


def test_a_power_cut_during_the_unpack_never_leaves_a_partial_image_armed(box):
    make_image({"force": "", **{name: content for name, content in IMAGE.items() if name != "noforce"}})
    cut = "/tmp/at-the-cut"  # the model folder as the first run of unzip that writes the root file system leaves it
    box.tool("unzip", f'{os.readlink("/usr/bin/unzip")} unzip "$@"; status=$?\n'
             f'[ -e {MODEL}/rootfs.bin ] && [ ! -e {cut} ] && cp -a {MODEL} {cut}\nexit $status')
    assert back_up(box).paso == 4 and (MODEL / "force").exists()

    # The power fails while rootfs.bin is written.
    shutil.rmtree(MODEL)
    shutil.copytree(cut, MODEL)
    os.truncate(MODEL / "rootfs.bin", len(IMAGE["rootfs.bin"]) // 2)
    version = box.hardware.image_version
    box.reboot()
    assert top(box) != "FirstUpdate" and box.hardware.image_version == version

    assert back_up(box).paso == 4 and (MODEL / "force").exists()
    assert (MODEL / "rootfs.bin").read_bytes() == IMAGE["rootfs.bin"]


SECRET = "/etc/secret"


@pytest.mark.parametrize("make", [fifo, zeros, lambda path: os.symlink(SECRET, path), os.mkdir],
                         ids=["fifo", "device", "link", "folder"])
def test_a_version_file_that_is_no_regular_file_counts_as_missing(box, make):
    box.write(SECRET, "the root password\n")
    box.write(MODEL / "rootfs.bin")
    make(MODEL / "imageversion")

    def first_step():
        manager = open_manager(box)
        return plugin(box).selusbs.choices[FOLDER_SOURCE], manager["ckfile"].visible

    assert in_child(first_step) == (f"Enter the new firm in usb stick {FOLDER_SOURCE}", False)


def test_a_fifo_at_the_wizard_log_holds_nothing(box):
    LOG.parent.mkdir(exist_ok=True)
    fifo(LOG)
    assert in_child(lambda: back_up(box).paso) == 0


def test_a_fifo_swapped_in_for_the_zip_holds_nothing(box):
    """The zip becomes a FIFO once it has been listed. `unzip` goes on with the file it had opened."""
    make_image(method=zipfile.ZIP_STORED)
    real = f"{ZIP}.real"
    box.tool("unzip", f'for word; do shift; [ "$word" = {ZIP} ] && [ -e {real} ] && word={real}; set -- "$@" "$word"; done\n'
             f'{os.readlink("/usr/bin/unzip")} unzip "$@"; status=$?\n'
             f'[ "$1" = -l ] && [ ! -e {real} ] && mv {ZIP} {real} && mkfifo {ZIP}\nexit $status')
    assert in_child(lambda: back_up(box).paso) == 0


VICTIM = "/etc/victim"


@pytest.mark.parametrize("lead, victim", [
    (lambda box: MODEL.parent.mkdir() or os.symlink(VICTIM, MODEL), VICTIM),
    (lambda box: os.symlink(VICTIM, MODEL.parent), f"{VICTIM}/update"),
    (lambda box: box.machine.mount(MODEL, 1 << 20), MODEL),
    (lambda box: box.machine.mount(MODEL.parent, 1 << 20) or MODEL.mkdir(), MODEL),
    (lambda box: make_zip({**{FOLDER_SOURCE + k: v for k, v in IMAGE.items()}, "boot/boot": "b"})
     and os.symlink(VICTIM, "/media/usb/boot"), VICTIM),
], ids=["model folder", "folder above", "model folder mounted", "folder above mounted", "other folder"])
def test_nothing_is_written_or_deleted_off_the_stick(box, lead, victim):
    lead(box)
    box.write(f"{victim}/keep", "mine")
    manager = back_up(box)
    assert dismiss_error(box) == REFUSED and manager.paso == 0 and names(victim) == ["keep"]


def test_a_model_folder_that_leads_off_the_stick_is_not_armed(box):
    MODEL.parent.mkdir()
    os.symlink(VICTIM, MODEL)
    box.write(f"{VICTIM}/noforce")
    manager = back_up(box, FOLDER_SOURCE)
    assert (manager.paso, manager.auto, names(VICTIM)) == (4, False, ["noforce"])


STICK_BACKUP = Path("/media/usb/backup")


def image_with(**added):
    make_image()
    with zipfile.ZipFile(ZIP, "a") as image:
        for name, content in added.items():
            image.writestr(name.replace("|", "/"), content)


def declared_empty(name):
    """`unzip` writes what the member holds, whatever size it declares."""
    make_image()
    rewrite(LOCAL, name, "size", bytes(4))
    rewrite(CENTRAL, name, "size", bytes(4))


def damaged_with_files_outside():
    """They come first, so that `unzip` has replaced them when it meets the damage."""
    with zipfile.ZipFile(ZIP, "w", zipfile.ZIP_STORED) as image:
        for name in ("notes.txt", "boot/boot"):
            image.writestr(name, "theirs")
        for name, content in IMAGE.items():
            image.writestr(FOLDER_SOURCE + name, content)
    ZIP.write_bytes(ZIP.read_bytes().replace(b"the end", b"the enD"))


def with_markers_as_fat_stores_them():
    make_image({name: content for name, content in IMAGE.items() if name != "noforce"} | {"force.": "", "Force ": ""})


@pytest.mark.parametrize("make, outcome", [
    (lambda: image_with(**{"backup|quorvibackup_simbox.tar.gz": "fake"}), "refused"),
    (lambda: image_with(**{"BACKUP|QuorvinewFirms.log": "-> USB[/media/nowhere/]\n-> FLASH-ONLINE"}), "refused"),
    (lambda: image_with(**{"backup.|x": ""}), "refused"),
    (lambda: image_with(**{ZIP.name.upper(): "x"}), "refused"),
    (lambda: image_with(**{".quorvi-kept|notes.txt": "x"}), "refused"),
    (lambda: image_with(**{".Quorvi-Stick. ": "0123456789abcdef"}), "refused"),
    (lambda: declared_empty("kernel.bin"), "failed"),
    (damaged_with_files_outside, "failed"),
    (with_markers_as_fat_stores_them, "whole, but no marker on this stick"),
    (with_zip64_extensions, "whole"),
    (in_zip64, "refused"),
    (lambda: image_with(**{"notes.txt": "theirs", "boot|boot": "theirs"}), "whole"),
], ids=["archive", "log in capitals", "folder with a dot", "the zip", "kept files", "identity", "declared empty",
        "damaged", "FAT markers", "zip64", "zip64 records", "files outside"])
def test_a_zip_never_overwrites_the_backup_nor_keeps_what_a_failure_changed(box, make, outcome):
    """With no disk, the backup lies on the stick, below where the zip unpacks."""
    box.machine.detach("/media/hdd/")
    for name, content in OLD_IMAGE.items():
        box.write(MODEL / name, content)
    for path in ("/media/usb/notes.txt", "/media/usb/boot/boot"):
        box.write(path, "mine")
    make()
    early = "/tmp/armed-before-the-record"  # a marker, as FAT would store it, stood before the record
    box.tool("unzip", f'{os.readlink("/usr/bin/unzip")} unzip "$@"; status=$?\n'
             f'[ "$1" = -o ] && ls {MODEL} | grep -qi "^force" && ! grep -q "USB\\[" {STICK_BACKUP}/{LOG.name} && touch {early}\n'
             'exit $status')
    manager = back_up(box)
    log = (STICK_BACKUP / LOG.name).read_text()
    assert "etc/plugins" in members(STICK_BACKUP / ARCHIVE.name) and not os.path.exists(early)
    assert not (STICK_BACKUP / "QuorvinewFirms.log.bk").exists() and "/media/nowhere/" not in log
    if outcome.startswith("whole"):
        assert manager.paso == 4 and "\n-> USB[/media/usb/]\n" in log
        assert (MODEL / "quorviforce").exists() == (outcome == "whole")
        replaced = "notes.txt" in zipfile.ZipFile(ZIP).namelist()
        assert {Path(path).read_text() for path in ("/media/usb/notes.txt", "/media/usb/boot/boot")} == {
            "theirs" if replaced else "mine"}
        assert not os.path.exists("/media/usb/.quorvi-kept")
        return
    message = dismiss_error(box)
    assert message == REFUSED if outcome == "refused" else "ERROR decompresing ZIP File" in message
    assert manager.paso == 0 and "USB[" not in log and not (MODEL / "force").exists()
    assert Path("/media/usb/notes.txt").read_text() == Path("/media/usb/boot/boot").read_text() == "mine"
    assert ZIP.exists() and ZIP.stat().st_size > 0 and not os.path.exists("/media/usb/.quorvi-kept")
    if outcome == "refused":
        assert "\n->REFUSED ZIP [" in log and names(MODEL) == ["imageversion", "kernel.bin", "noforce"]


@pytest.mark.parametrize("aside, put_back", [(".quorvi-kept", True), (".quorvi-spent", False)],
                         ids=["cut during the unpack", "cut once the image was whole"])
def test_what_a_power_cut_left_aside_comes_back_only_for_an_unfinished_unpack_and_never_over_a_file(box, aside,
                                                                                                   put_back):
    box.write(f"/media/usb/{aside}/boot/boot", "mine")
    box.write(f"/media/usb/{aside}/readme.txt", "my notes")
    box.write("/media/usb/readme.txt", "my newer notes")  # the image's, or written over since the cut
    assert back_up(box).paso == 4
    assert Path("/media/usb/readme.txt").read_text() == "my newer notes"
    if put_back:
        assert Path("/media/usb/boot/boot").read_text() == "mine"
        assert Path("/media/usb/readme.kept.txt").read_text() == "my notes"
    expected = [ZIP.name, ".quorvi-stick", "readme.txt", "simbox"] + (["boot", "readme.kept.txt"] if put_back else [])
    assert names("/media/usb") == sorted(expected)


def test_nothing_set_aside_outlives_a_whole_image(box):
    """The power may fail as any of unzip's runs ends: wherever the stick is armed then, nothing waits aside, and
    a second run after the cut ends as the first did."""
    make_image({name: content for name, content in IMAGE.items() if name != "noforce"} | {"force.update": ""})
    with zipfile.ZipFile(ZIP, "a") as image:
        image.writestr("readme.txt", "theirs")
    box.write("/media/usb/readme.txt", "mine")
    moments, unzip = Path("/media/hdd/moments"), os.readlink("/usr/bin/unzip")
    moments.mkdir()
    box.tool("unzip", f'{unzip} unzip "$@"; status=$?\n'
             f'[ "$1" = -l ] || cp -a /media/usb {moments}/$(ls {moments} | wc -l)\nexit $status')
    assert back_up(box).paso == 4 and (MODEL / "force.update").exists()
    assert Path("/media/usb/readme.txt").read_text() == "theirs" and not os.path.exists("/media/usb/.quorvi-kept")
    os.remove("/usr/bin/unzip")
    os.symlink(unzip, "/usr/bin/unzip")

    version = box.hardware.image_version
    assert len(list(moments.iterdir())) >= 2
    for moment in sorted(moments.iterdir()):
        if {"force", "force.update"} & set(names(moment / FOLDER_SOURCE)):
            assert not (moment / ".quorvi-kept").exists()
        for path in Path("/media/usb").iterdir():  # the stick as the cut left it, with the identity that the log names
            if path.name != ".quorvi-stick":
                shutil.rmtree(path) if path.is_dir() else path.unlink()
        shutil.copytree(moment, "/media/usb", dirs_exist_ok=True, symlinks=True)
        box.reboot()
        assert top(box) != "FirstUpdate" and box.hardware.image_version == version
        # A file in its place may have changed since the cut: what was set aside goes beside it.
        beside = (moment / ".quorvi-kept/readme.txt").exists() and (moment / "readme.txt").exists()
        assert back_up(box).paso == 4 and (MODEL / "force.update").exists()
        assert Path("/media/usb/readme.txt").read_text() == "theirs"
        assert names("/media/usb") == sorted([ZIP.name, ".quorvi-stick", "readme.txt", "simbox"] +
                                             ["readme.kept.txt"] * beside)
        assert not beside or Path("/media/usb/readme.kept.txt").read_text() == "mine"
        box.press("exit", "ok")


@pytest.mark.parametrize("marker", ["noforce", "force.update"])
def test_a_second_drawing_of_the_step_keeps_the_image_it_unpacked_disarmed_for_a_later_run(box, marker):
    make_image({name: content for name, content in IMAGE.items() if name != "noforce"} | {marker: ""})
    manager = back_up(box)
    assert manager.paso == 4 and (MODEL / marker.removeprefix("no")).exists()
    box.press("yellow", "ok")  # the device picker's answer draws the step again
    assert manager["texto"].getText().startswith("ERROR 273: \n") and manager.paso == 0
    disarmed = "no" + marker.removeprefix("no")
    assert names(MODEL) == sorted(["imageversion", "kernel.bin", "rootfs.bin", disarmed])
    assert "->DELETED UNPACKED FILES" not in LOG.read_text()

    box.press("red")
    manager = back_up(box, FOLDER_SOURCE)
    # "noforce.update" is armed only by the run that disarmed it; "noforce" by any, as the image brings it.
    armed_again = marker == "noforce"
    assert manager.paso == 4 and manager.auto == armed_again and ("force" in names(MODEL)) == armed_again
    assert LOG.read_text().endswith("\n-> NOFORCE RENAMED\n-> FORCE MODE ENABLED\n-> WAIT FOR REBOOT" if armed_again
                                    else "]\n-> WAIT FOR REBOOT")
