"""What the firmware manager's tests and its benchmark share."""

import io
import tarfile
import zipfile
from pathlib import Path

from receiver import firmware, machine

FOLDER = machine.PYTHON_ROOT / "Plugins/Extensions/vyxNewFirms"
BACKUP = Path("/media/hdd/backup")
ARCHIVE = BACKUP / "quorvibackup_simbox.tar.gz"
PREVIOUS = BACKUP / "quorvibackup_simbox.tar.gz.old"
DONE = BACKUP / "quorvibackup_simbox.done.tar.gz"
KEPT = BACKUP / "quorvibackup_simbox.kept.tar.gz"  # while a stick that flashed the box may stay armed
OLDER_NAME = BACKUP / "quorvibackup.tar.gz"
LOG = BACKUP / "QuorvinewFirms.log"
ZIP = firmware.DOWNLOAD
MODEL = Path("/media/usb", firmware.MODEL_FOLDER)
SETTINGS = Path("/etc/enigma2/settings")


def plugin(box):
    return box.load("Plugins.Extensions.vyxNewFirms.plugin")


def top(box):
    return type(box.screen).__name__


def names(folder):
    return sorted(path.name for path in Path(folder).iterdir())


def members(archive):
    with tarfile.open(archive) as tar:
        return tar.getnames()


def make_unreadable(path):
    """Root can read any file, but not a folder in its place."""
    Path(path).unlink(missing_ok=True)
    Path(path).mkdir(parents=True)


def make_zip(contents, path=ZIP):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in contents.items():
            archive.writestr(name, content)
    return str(path)


def make_backup(contents, path=ARCHIVE):
    path.parent.mkdir(exist_ok=True)
    with tarfile.open(path, "w:gz") as archive:
        for name, content in contents.items():
            member, content = tarfile.TarInfo(name), content.encode() if isinstance(content, str) else content
            member.size = len(content)
            archive.addfile(member, io.BytesIO(content))


def open_manager(box, source=None):
    """The image manager at its first step, with `source` chosen by the keys."""
    box.choose(plugin(box)._("Quorvi updates wizard"))
    selection = plugin(box).selusbs
    for _ in selection.choices if source else ():
        if selection.value != source:
            box.press("right")
    assert source in (None, selection.value)
    return box.screen


def back_up(box, source=None):
    """Leads the image manager through the backup into its last step."""
    manager = open_manager(box, source)
    box.press("green", "green")
    box.wait(1000)
    return manager


def dismiss_error(box):
    """The text of the error box that must be on top."""
    assert (top(box), box.screen.type) == ("MessageBox", box.screen.TYPE_ERROR)
    text = box.screen.text
    box.press("ok")
    return text


def answer_the_question(box, answer):
    """Answers the yes/no box that must be on top, where "no" is selected, and returns its text. The answer is found
    by its meaning, wherever the box lists it."""
    assert (top(box), box.screen.type, box.screen.default) == ("MessageBox", box.screen.TYPE_YESNO, False)
    text = box.screen.text
    answers = [value for _, value in box.screen["list"].list]
    box.press(*["down"] * answers.index(answer == "yes"), "ok")
    return text


def armed_for_the_flash():
    """What a flash from the stick leaves behind: the model folder armed, and named by the log."""
    LOG.parent.mkdir(exist_ok=True)
    LOG.write_text(f"-> USB[/media/usb/]\n-> PATH[{firmware.MODEL_FOLDER}]\n")
    MODEL.mkdir(parents=True, exist_ok=True)
    for marker in ("force", "quorviforce"):
        (MODEL / marker).touch()


def first_run(box):
    """Starts the GUI as a fresh image does, which opens the restore wizard if there is a backup."""
    SETTINGS.write_text("")
    box.restart()
    return box.screen


def restore(box, contents):
    """Runs the restore wizard on a backup of `contents`, until it waits for the user."""
    make_backup(contents)
    if not LOG.exists():
        armed_for_the_flash()
    wizard = first_run(box)
    box.press("green")
    box.wait(15_000)
    return wizard
