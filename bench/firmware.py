"""The firmware manager against the bare tools that do its heavy work."""

import os
import shutil
import subprocess
import zipfile
from pathlib import Path

from firmware_kit import ARCHIVE, DONE, MODEL, ZIP, open_manager, plugin
from measure import memory, report, running, seconds, sized

DATA = Path("/usr/camd")
MEGABYTE = 1 << 20


def megabyte():
    """Packs to about a half, as a receiver's files do."""
    return os.urandom(MEGABYTE // 2).hex().encode()


def bare(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def compare(what, work, tool, at_most, prepare=lambda: None):
    """The rounds alternate, so that a busy spell of the machine slows both."""
    running(f"{sized(5, 1)} rounds of each: {what}")
    Path("/proc/self/clear_refs").write_text("5")  # forget the peak so far
    before = memory("VmHWM")
    saved = [os.dup(stream) for stream in (1, 2)]
    with open(os.devnull, "w") as nowhere:
        for stream in (1, 2):
            os.dup2(nowhere.fileno(), stream)
    try:
        rounds = [(seconds(work, 1, prepare), seconds(tool, 1, prepare)) for _ in range(sized(5, 1))]
    finally:
        for stream, original in enumerate(saved, start=1):
            os.dup2(original, stream)
    ours, theirs = map(min, zip(*rounds))
    report(what, ours / theirs, "x", at_most=at_most)
    report("  growth of the GUI's peak memory", memory("VmHWM") - before, "MB", at_most=1)


for number in range(sized(50, 2)):
    box.write(DATA / str(number), megabyte())

manager = open_manager(box)


def make_image(method):
    with zipfile.ZipFile(ZIP, "w", method, compresslevel=1) as image:
        image.writestr("simbox/update/imageversion", "quorvi-7.5.003\n")
        image.writestr("simbox/update/noforce", "")  # unpacked last, by a run of its own
        with image.open("simbox/update/rootfs.bin", "w") as rootfs:
            for _ in range(sized(200, 2)):
                rootfs.write(megabyte())


def back_up():
    manager.paso = 0  # so that the job's success does not lead on into the last step
    manager.creacopia()
    assert manager.paso == 1


def last_step():
    manager.paso, manager.textotxt = 4, ""
    manager.actualiza()
    assert manager.paso == 4


def restore():
    wizard.paso = 1
    wizard.inicio()
    assert not ARCHIVE.exists()


def put_the_archive_back():
    shutil.rmtree(DATA)
    if DONE.exists():
        DONE.rename(ARCHIVE)


# Each job reads back the archive of the one before, as on a box that has been backed up before.
compare("Backup of 50 MB with its check, against tar -czf", back_up,
        lambda: bare("tar", "-czf", "/media/hdd/bare.tar.gz", DATA), at_most=1.5,
        prepare=lambda: ARCHIVE.exists() or back_up())
for kind, method in (("deflated", zipfile.ZIP_DEFLATED), ("stored", zipfile.ZIP_STORED)):
    make_image(method)
    compare(f"\"Finish\" with a {kind} image of 200 MB, against unzip", last_step,
            lambda: bare("unzip", "-o", "-d", "/media/usb/", ZIP), at_most=1.2,
            prepare=lambda: shutil.rmtree(MODEL, ignore_errors=True))


def make_names(path, stem):
    """An image of many small files, such as a skin's or a plugin's."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as image:
        image.writestr("simbox/update/imageversion", "quorvi-7.5.003\n")
        for number in range(sized(3000, 30)):
            image.writestr(f"simbox/update/icons/{stem}{number}.png", "x")


def last_step_with(image):
    shutil.copyfile(image, ZIP)
    last_step()


accented, plain = Path("/media/usb/accented.zip"), Path("/media/usb/plain.zip")
make_names(accented, "año")  # listed as "a??o"
make_names(plain, "ano")
compare("\"Finish\" with 3,000 names that unzip lists with ?, against plain", lambda: last_step_with(accented),
        lambda: last_step_with(plain), at_most=1.5, prepare=lambda: shutil.rmtree(MODEL, ignore_errors=True))
for path in (accented, plain):
    path.unlink()
box.machine.clear_ram_disk()  # as the flash does: the new image's wizard disarms what the old one armed
wizard = box.open(plugin(box).FirstUpdate)
compare("Restore with its check, against tar -xzf", restore,
        lambda: bare("tar", "-xzf", ARCHIVE, "-C", "/"), at_most=2.5, prepare=put_the_archive_back)
