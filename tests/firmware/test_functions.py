import os
import struct
import time
from pathlib import Path

from firmware_kit import ARCHIVE, FOLDER, OLDER_NAME, ZIP, dismiss_error, open_manager, plugin, top


def test_command_lines_are_split_only_outside_quotes_and_their_output_is_judged(box):
    run = plugin(box).cargaosinfo
    assert run(r"""echo 'a;b'\''c;'; cd /etc;echo "d\";e" f\;g; pwd""") == f"a;b'c;\nd\";e f;g\n{os.getcwd()}\n"
    assert [run("printf x"), run("echo an error", nulo=True), run("echo Error")] == ["Error", "", "Error\n"]
    assert run("printf 'a/1\\na/2\\n/etc/3\\n/etc/4'", corto=True) == "a/1\na/2\n/etc/3\n .../4"
    assert not os.path.exists("/tmp/tempcopy")

    box.write("/long", "ñ" * 9000)
    assert run("cat /long") == "ñ" * 9000
    assert run("cat /long; seq 30000", guardarlog="a log") == "ñ" * 9000 + (
        "...\n...\n29998\n29999\n30000\n\n"
        "*** Log file to long. Truncated. See file /tmp/vyxnewfirm.log for complete view ***")
    assert Path("/tmp/a log").read_text().endswith("\n30000\n")
    assert [plugin(box).ulineas(text) for text in ("1\n2\n3", "1\n2\n3\n4\n5")] == [" ", "2\n3\n4\n5"]

    assert [plugin(box).cargaosinfo2(line, "record") for line in ("true", "false")] == ["OK", None]
    assert Path("/tmp/record").read_text().startswith("\n** true **\n0\n\n** false **\nerror 101 ")


def test_the_table_of_models(box):
    box.restart(language="es_ES")
    (FOLDER / "configbox.conf").write_bytes(
        b"###   101\r\nfirst/\r\nsec\tond/\r\nabc\r\nBack [Men\xfa \x80] Exit\r\nlater/\r\n"
        b"###102\nxxx/\nBack# Exit\n"
        b"###    103\nfolder/\n"
        b"###104\nfolder/\nHelp [OK]\n")
    expected = {101: ("second/", "Atrás [Menú €] Salir"), "102": ("", "Atrás"), "103": ("", ""),
                "104": ("folder/", "Ayuda [OK] ")}
    assert {number: plugin(box).infoboxnum(number) for number in expected} == expected
    (FOLDER / "configbox.conf").write_bytes(b"###101\n\x81/\n")
    assert plugin(box).infoboxnum("101") == ("\udc81/", "")


def test_dates_addresses_and_versions(box):
    module = plugin(box)
    moment = time.mktime((2024, 3, 5, 0, 7, 0, 0, 0, -1))
    os.utime("/etc/hosts", (moment, moment))
    assert module.getfecha("/etc/hosts") == "Tuesday, 05-March-2024 00:07"
    assert module.formateafecha(time.localtime(moment), sicorta=True, sepa="/") == "Tue. 05/Mar./2024 00:07"
    assert (module.getfecha("/absent"), module.gettam("/absent"), module.Freespace("/absent")) == ("", "NA", 0)

    assert (module.getInfoNet(), module.getsoversion()) == (box.machine.ADDRESS, "7.4.012")
    for script in ("echo via src", "echo src 10.0.0.1; exit 2", r"printf 'src \377'"):
        box.tool("ip", script)
        assert module.getInfoNet() == "NA"
    box.hardware.image_build = None
    assert module.getsoversion() == "NA"


def stored_zip_of(size):
    """A zip of `size` bytes whose one member is stored and all zeros. Only its headers are written."""
    name = b"simbox/update/rootfs.bin"
    data = size - 30 - 46 - 22 - 2 * len(name)
    with open(ZIP, "wb") as image:
        image.write(struct.pack("<4s5H3I2H", b"PK\3\4", 10, 0, 0, 0, 0, 0, data, data, len(name), 0) + name)
        image.seek(data, os.SEEK_CUR)
        image.write(struct.pack("<4s6H3I5HII", b"PK\1\2", 10, 10, 0, 0, 0, 0, 0, data, data, len(name), 0, 0, 0, 0,
                                0o100644 << 16, 0) + name)
        image.write(struct.pack("<4s4H2IH", b"PK\5\6", 0, 0, 1, 1, 46 + len(name), size - 22 - 46 - len(name), 0))
    assert ZIP.stat().st_size == size


def test_large_files_and_disks(box):
    os.truncate(ZIP, 5 << 30)
    box.machine.resize("/media/hdd", 6 << 40)
    open_manager(box)
    assert f"{ZIP.name} (5.00 Gb)" in box.text() and "/media/hdd/ -> 6144.00 Gb free" in box.text()
    assert plugin(box).Freespace("/media/hdd/") == 6 << 30
    assert [plugin(box).ziparchivook((size, ZIP.name), "/media/usb/") for size in (5 << 30, 1 << 30)] == [True, False]

    stored_zip_of(3 << 30)  # the largest that a zip without ZIP64 can be
    box.press("green", "green")
    box.wait(1000)
    assert dismiss_error(box).endswith("/media/usb/ 4095.9921875Mb free, need at least 4300.8Mb")
    box.press("green", "right", "green", "green")
    box.wait(1000)
    box.press("green")
    assert top(box) == "FlashOnline"


def test_the_backup_search_prefers_the_first_device_then_the_usual_ones(box):
    module = plugin(box)
    box.hardware.partitions.clear()
    assert (module.getRutaRes(), module.mediapath) == (False, "/NA/NA/")
    box.machine.attach("/media/first/")
    box.write(f"/media/deep/down/backup/{ARCHIVE.name}")
    assert (module.getRutaRes(), module.mediapath, module.selectdevice) == (False, "/media/first/", False)

    for device, archive in (("other", ARCHIVE), ("first", OLDER_NAME), ("sda1", ARCHIVE), ("usb", OLDER_NAME),
                            ("hdd", ARCHIVE), ("first", ARCHIVE)):
        box.write(f"/media/{device}/backup/{archive.name}")
        assert module.getRutaRes() and module.backuppath == f"/media/{device}/backup/"


def test_the_wizard_is_registered_only_on_a_first_run_with_a_backup(box):
    module, hand_over = plugin(box), Path("/tmp/QuorvinewFirmsPath.log")
    assert module.startSetup("extended") == [("Quorvi updates wizard", module.main, "quorvinewfirms", 99)]
    assert module.startSetup("Extended") == []

    backup = box.write(f"/media/usb/backup/{OLDER_NAME.name}")
    assert len(module.Plugins()) == 2 and not hand_over.exists() and not hasattr(module, "mont")
    box.write("/etc/forzar-quorvi.info")
    assert module.Plugins(path="")[2].fnc == (1, module.FirstUpdate, "")
    assert hand_over.read_text() == "/media/usb/::/media/usb/backup/\n"
    backup.unlink()
    assert len(module.Plugins()) == 2

    module.vyxNewFirms = None
    box.call(module.main, box.session, ignored=True)
    assert top(box) == "Home"
