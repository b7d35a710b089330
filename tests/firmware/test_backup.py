import os
import random
import socket
import subprocess
from pathlib import Path

import pytest
from firmware_kit import (ARCHIVE, BACKUP, LOG, MODEL, PREVIOUS, SETTINGS, back_up, dismiss_error, make_backup,
                          make_unreadable, members, names, open_manager, plugin, top)
from special_files import in_child

OPTIONS = ("copychannels", "copyfiles", "copycam", "copysettings", "copyplugins", "copyxml")
EXTENSIONS = "/usr/lib/enigma2/python/Plugins/Extensions/"
EXTRA_PATHS = "/etc/QuorviNewFirms.xml"
FAILURE = f"ERROR creating copy. See /tmp/vyxnewfirm.log for more info - {ARCHIVE}"


def command(box, *options):
    for name in OPTIONS:
        getattr(plugin(box), name).value = name in options
    return plugin(box).procesacopia("/a.tar.gz").removeprefix("tar -cvzf /a.tar.gz  ")


def test_each_option_brings_its_paths(box):
    groups = [group.split(",") for group in plugin(box).rutascopia]
    assert list(map(len, groups)) == [11, 2, 22, 45, 3]
    assert command(box) == command(box, "copyplugins", "copyxml") == "/etc/plugins"
    assert command(box, "copychannels", "copysettings").split() == [*groups[0], *groups[3], "/etc/plugins"]

    for cam, extra in (("oscam-1.2\n", []), ("mgcamd\n", ["/usr/bin/mgcamd"])):
        box.write("/etc/.BinCamd", cam)
        assert command(box, "copycam").split() == [*groups[2], *extra, "/etc/plugins"]

    plugin(box).config.misc.epgcache_filename.value = "/home/root/epg.dat"
    box.load("Components.Renderer.Picon").searchPaths += ["/", "/hdd/picon/", groups[1][0], "/my picons/"]
    box.write(EXTENSIONS + "reloadPlugin/a")
    box.write("/etc/keys/a")
    assert command(box, "copyfiles") == " ".join([
        *groups[1], EXTENSIONS + "reloadPlugin/*", "/home/root/epg.dat", "/usr/share/enigma2/picon/", "'/my picons/'",
        "/etc/plugins", "/etc/keys"])
    assert Path("/tmp/rutascopiar").read_text().endswith(' "/my picons/" /etc/plugins /etc/keys\n')


def test_only_the_users_own_add_ons_are_listed(box):
    box.write("/etc/QuorviP", "enigma2-plugin-extensions-foo enigma2-plugin-skins-bar\n")
    for path in ("Foo-HD/a", "Mine/a", "OpenWebif/a", ".hidden/a", "file"):
        box.write("/plugins/" + path)
    for path in ("Bar/skin.xml", "My Skin/skin.xml", "Lcd/skin_display.xml", "Quorvi_simple/skin.xml", "fonts/a"):
        box.write("/usr/share/enigma2/" + path)
    listed = plugin(box).devcarpetas("/plugins/,,/usr/share/enigma2/")
    assert listed == " /plugins/Mine /usr/share/enigma2/Lcd '/usr/share/enigma2/My Skin'"

    assert plugin(box).limpiaruta("metrix-hd,my_skin_hd,hd_glass16") == "metrix,myskin,hdglass16"
    verdicts = {"metrix": True, "skin_default": True, "MetrixHD": False, "vyxnotifications": False, "": False}
    assert {name: plugin(box).rutavalida(name) for name in verdicts} == verdicts


def test_the_package_list_holds_plugins_but_no_tuner_drivers(box):
    names = ["enigma2-plugin-a", "rclone", "libc6", "enigma2-plugin-drivers-dvb-usb-turbo",
             "enigma2-plugin-drivers-dvb-usb-tbs", "enigma2-plugin-drivers-ntfs"]
    box.write("/var/lib/opkg/installed", "".join(f"{name} - 1.0\n" for name in names))
    command(box)
    assert Path("/etc/plugins").read_text() == "enigma2-plugin-a\nrclone\nenigma2-plugin-drivers-ntfs\n"


def test_a_package_list_that_is_cut_stops_the_backup_with_its_reason(box):
    box.tool("opkg", 'echo "enigma2-plugin-a - 1.0"; exec sleep 60')
    assert in_child(lambda: (back_up(box).paso, dismiss_error(box)), seconds=20) == (
        0, f"ERROR creating copy. See /tmp/vyxnewfirm.log for more info - {ARCHIVE}")
    assert Path("/tmp/vyxnewfirm.log").read_text().endswith("the list of plugins is cut\n")


def test_no_name_becomes_a_command_or_an_option(box, monkeypatch):
    monkeypatch.chdir("/home/root")
    device = "/media/a;touch pwned;'[b]' $(touch pwned)/"
    box.hardware.partitions.clear()
    box.machine.attach(device)
    odd = ["x;touch pwned", "it's `touch pwned`", "*"]
    for name in odd:
        box.write(f"{EXTENSIONS}{name}/file")
    box.write("/home/root/--no-such-option")
    box.write("/opt/one")
    box.write(EXTRA_PATHS, "--to-command=x\r\n/opt/o*,;touch${IFS}pwned\n*\n")
    plugin(box).copyplugins.value = plugin(box).copyxml.value = True

    assert back_up(box).paso == 4
    archived = members(f"{device}backup/{ARCHIVE.name}")
    assert {f"{EXTENSIONS[1:]}{name}/file" for name in odd} | {"opt/one", "./--no-such-option"} <= set(archived)
    assert not any("tarvoMenu" in name for name in archived) and not os.path.exists("pwned")


def test_the_archive_is_private_and_the_one_before_is_kept(box):
    box.write(ARCHIVE, "previous")
    box.write(PREVIOUS, "ancient")
    box.write("/hdd/images/config/stale")
    assert back_up(box).paso == 4
    assert (ARCHIVE.stat().st_mode & 0o777, PREVIOUS.read_text()) == (0o600, "previous")
    assert "etc/enigma2/settings" in members(ARCHIVE) and "etc/plugins\n" in Path("/tmp/vyxnewfirm.log").read_text()
    assert names("/hdd/images") == []


@pytest.mark.parametrize("unwritten", [0, 4096])
def test_the_stump_of_an_interrupted_job_does_not_displace_a_whole_backup(box, unwritten):
    make_backup({"etc/first": ""}, PREVIOUS)
    ARCHIVE.write_bytes(PREVIOUS.read_bytes()[:15] + bytes(unwritten))
    back_up(box)
    assert members(PREVIOUS) == ["etc/first"]
    box.restart()
    back_up(box)
    assert "etc/plugins" in members(PREVIOUS)


@pytest.mark.parametrize("tar", ["busybox tar", "tar"])
def test_a_good_backup_is_not_taken_for_a_bad_one(box, tar):
    for name in ("a", "gone", "long" * 50):
        box.write(f"/usr/camd/{name}", "x")
    os.link("/usr/camd/a", "/usr/camd/twin")
    os.symlink("nowhere", "/usr/camd/dangling")
    os.symlink("/usr/camd", "/etc/wireguard")
    os.mkfifo("/usr/camd/pipe")
    with socket.socket(socket.AF_UNIX) as listener:
        listener.bind("/usr/camd/socket")
    box.write(EXTRA_PATHS, f"/usr/camd/a,/usr/camd/a/b,{ARCHIVE}")
    plugin(box).copyxml.value = True
    box.tool("tar", f'rm /usr/camd/gone; /opt/tools/{tar} "$@"')
    box.machine.mount("/tmp", 4096)
    box.write("/tmp/filler", bytes(4096))  # no room for the listing
    assert back_up(box).paso == 4 and "usr/camd/twin" in members(ARCHIVE)


def fill_the_disk(box):
    box.write("/etc/enigma2/lamedb", os.urandom(300_000))
    box.machine.resize("/media/hdd", 100_000)


def lose_the_end_mark(box):
    box.tool("tar", '/opt/tools/busybox tar -cf - /etc/plugins | head -c 1024 | gzip >"$2"')


def lock_a_file(box):
    """Not even root may read this one."""
    subprocess.run(["mount", "--bind", "/proc/sys/vm/drop_caches", box.write("/etc/enigma2/lamedb")], check=True)


def pass_over_a_file(box):
    box.write("/usr/keys/a b")
    box.tool("tar", '/opt/tools/busybox tar --exclude "a b" "$@"')


def ask_for_unreadable_extra_paths(box):
    make_unreadable(EXTRA_PATHS)
    plugin(box).copyxml.value = True


@pytest.mark.parametrize("mishap", [
    fill_the_disk,
    lose_the_end_mark,
    lock_a_file,
    pass_over_a_file,
    ask_for_unreadable_extra_paths,
    lambda box: box.tool("tar", "exit 0"),
    lambda box: make_unreadable("/etc/plugins"),
    lambda box: box.write(PREVIOUS / "in the way"),
    lambda box: box.machine.protect("/media/hdd"),
])
def test_a_failed_backup_is_reported_and_never_costs_the_previous_one(box, mishap):
    make_backup({"etc/previous": "whole"})
    mishap(box)
    manager = back_up(box)
    for _attempt in range(2):
        assert dismiss_error(box) == manager["texto"].getText() == FAILURE
        # under its own name, where the new image looks for it
        assert (manager.paso, members(ARCHIVE), PREVIOUS.is_file()) == (0, ["etc/previous"], False)
        assert not os.access(BACKUP, os.W_OK) or LOG.read_text().splitlines()[2:] == [f"->ERROR [{FAILURE}]"]
        box.press("green", "green", "green")
        box.wait(1000)
    assert not MODEL.exists()


def flip_a_byte_in_the_middle(archive):
    archive[len(archive) // 2] ^= 1


def cut_where_the_end_looks_right(archive):
    """gzip ends with the unpacked size, and a tar's is a whole number of blocks."""
    def looks_whole(end):
        size = int.from_bytes(archive[end - 4:end], "little")
        return size > 0 and size % 512 == 0
    del archive[next(filter(looks_whole, range(len(archive) - 1, len(archive) // 2, -1))):]


@pytest.mark.parametrize("damage", [flip_a_byte_in_the_middle, cut_where_the_end_looks_right])
def test_a_damaged_archive_does_not_displace_a_whole_backup(box, damage):
    make_backup({"etc/first": ""}, PREVIOUS)
    make_backup({"etc/second": random.Random(1).randbytes(16384)})
    archive = bytearray(ARCHIVE.read_bytes())
    damage(archive)
    ARCHIVE.write_bytes(archive)
    fill_the_disk(box)
    back_up(box)
    assert dismiss_error(box) == FAILURE
    assert (members(ARCHIVE), PREVIOUS.exists()) == (["etc/first"], False)


def test_leaving_cancels_an_armed_job_but_a_step_back_does_not(box):
    manager = open_manager(box)
    box.press("green", "green", "red", "green")
    assert manager.paso == 2
    box.wait(1000)
    assert manager.paso == 3 and ARCHIVE.exists()

    timer = manager.TimerTemp
    box.press("red", "red", "red")
    assert box.screen.title == "Exit and Cancel"
    box.press("ok")
    assert top(box) == "Home" and not timer.isActive()


def test_the_options_reach_the_summary_and_the_skin_choice_the_archive(box):
    box.write(EXTRA_PATHS)
    manager = open_manager(box)
    box.press("green", "right", *["down"] * 4)
    assert "> ** (Quorvi Staff) Include plugins, extensions and skins  no" in box.text()
    box.press("down", "down", "left", "green")
    assert manager["file"].getText() == ("-> Channels: No | Picon files a other images: Yes | Scripts and camd files: "
                                         "Yes | Common settings: Yes | Plugins and Skins: No | Extra files of .xml: No")
    assert "config.misc.vyxnewfirms_skin_default=False\n" in SETTINGS.read_text()
    box.wait(1000)
    assert "etc/enigma2/bouquets.tv" not in members(ARCHIVE)


def test_a_power_cut_in_a_second_backup_leaves_a_whole_archive_under_its_own_name(box):
    """The new image's restore looks for the archive under its own name only."""
    make_backup({"etc/previous": "whole"})
    cuts = ("/tmp/cut-before", "/tmp/cut-after")  # the backup folder as a power cut would leave it
    box.tool("tar", f'cp -a {BACKUP} {cuts[0]}; /opt/tools/busybox tar "$@"; status=$?\n'
             f'cp -a {BACKUP} {cuts[1]}; exit $status')
    assert back_up(box).paso == 4
    for cut in cuts:
        assert members(Path(cut, ARCHIVE.name)) in (["etc/previous"], members(ARCHIVE))
    assert members(PREVIOUS) == ["etc/previous"] and "etc/plugins" in members(ARCHIVE)
    assert names(BACKUP) == sorted([ARCHIVE.name, PREVIOUS.name, LOG.name])


@pytest.mark.parametrize("name", [LOG.name, f"{LOG.name}.bk", ARCHIVE.name, PREVIOUS.name])
def test_no_file_of_the_backup_is_read_or_written_through_a_link(box, name):
    """With no disk the backup folder lies on the stick, which is outside input."""
    victim = Path("/etc/victim.conf")
    before = "-> USB[/media/usb/]\n-> PATH[simbox/update/]\n"
    box.write(victim, before)
    make_backup({"etc/previous": "whole"}, PREVIOUS if name == ARCHIVE.name else ARCHIVE)
    os.symlink(victim, BACKUP / name)
    manager = back_up(box)
    if name == LOG.name:
        assert dismiss_error(box).startswith(f"Cannot write the file {LOG}\n") and manager.paso == 0
        assert not (MODEL / "force").exists()
    else:
        assert manager.paso == 4 and "etc/plugins" in members(ARCHIVE)
    box.call(box.open(plugin(box).FirstUpdate).cancelar)  # the restore's last step, which keeps a copy of the log
    assert victim.read_text() == before
