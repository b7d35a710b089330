"""A small model of the firmware manager's promise, and a walk of events on the simulated box that checks it.

The model knows which sticks exist (A and B, and H, which holds an image prepared by hand), where each is (plugged in
or in the drawer), which are write-protected, and which were armed, by step 4 or by hand; what setting the box has,
and which the newest whole backup holds. After every event the walk compares the box with it:

- no boot after a first run flashes, unless the stick that flashes it was plugged in while the box was off, or is
  write-protected and so could not be disarmed, or was armed by the user's hand, which the module leaves alone;
- a flash from a stick that step 4 armed is followed by the restore, offered until it has run, with the newest
  settings that a whole archive holds, and a restore let run brings them back; once it has, it is not offered again;
- no question or warning names a stick that the model knows to be disarmed or never armed (a stick plugged in at a
  power cut stays in doubt until a disarm sees it); a restore names every stick that step 4 armed and that stays
  armed; a write-protected stick armed before this start is named as soon as it is plugged in;
- no file of the user's on a stick is lost, or replaced by an older one.

An event is a line of words, such as "backup A zip mark readme yes later", so that a walk reads as a list of them and
replays as it reads. One that doesn't apply to the state it meets is skipped. "cut=N" after an event cuts the power
just before the N-th change that the box's own process makes to the disks during it.
"""

import ctypes
import hashlib
import os
import random
import re
import shutil
import tarfile
import zlib
from pathlib import Path

from firmware_kit import ARCHIVE, LOG, ZIP, make_zip, plugin, top
from receiver import firmware

STICKS = ("A", "B", "H")
SLOTS = {"usb": "/media/usb/", "sdc1": "/media/sdc1/"}  # the image manager prepares the stick at the first
DEVICES = {"usb": "sdb1", "sdc1": "sdc1"}
DRAWER = Path("/run/walk/drawer")  # where pulled sticks wait; /run outlives a flash
FROZEN = Path("/run/walk/frozen")  # the disks as the power cut left them
UNFLASHED = Path("/etc/unflashed")  # gone after a boot that flashed the box
BOUQUET = Path("/etc/enigma2/userbouquet.walk.tv")  # the setting that the user changes, carried by every backup
IMAGE_NOTES = "the notes of the image\n"
MARKERS = ("force", "force.update")
DISARMED = {"mark": "noforce", "update": "noforce.update"}  # the markers that an image brings, which step 4 arms
INSTALL = 5  # the restore wizard's step that lists the old image's plugins


class Broken(AssertionError):
    """The box broke the promise. The first word names the rule, so that shrinking keeps to the same fault."""


class PowerCut(Exception):
    """The power failed in the middle of an event."""


class Cut:
    """The preloaded stand-in for power cuts (tests/power_cut.cpp)."""

    def __init__(self):
        library = ctypes.CDLL(None)
        self.available = hasattr(library, "quorvi_cut_arm")
        if self.available:
            self._arm, self._fired = library.quorvi_cut_arm, library.quorvi_cut_fired
            self._arm.restype = ctypes.c_long
            self._arm.argtypes = [ctypes.c_long, ctypes.POINTER(ctypes.c_char_p)]
            words = [b"/opt/tools/cp", b"-a", b"/media", b"/etc", os.fsencode(FROZEN) + b"/"]
            self._command = (ctypes.c_char_p * (len(words) + 1))(*words, None)

    def arm(self, nth):
        """Cuts before the `nth` change from now on; 0 cuts nothing."""
        if not self.available:
            return
        if nth:
            shutil.rmtree(FROZEN, ignore_errors=True)
            FROZEN.mkdir(parents=True)
        self._arm(nth, self._command)

    def fired(self):
        return self.available and bool(self._fired())

    def disarm(self):
        """Whether the cut happened."""
        fired = self.fired()
        if self.available:
            self._arm(0, self._command)
        return fired


def _writable(folder):
    return not os.statvfs(folder).f_flag & os.ST_RDONLY


def _empty(folder):
    for entry in list(Path(folder).iterdir()):
        shutil.rmtree(entry) if entry.is_dir() and not entry.is_symlink() else entry.unlink()


def _thaw():
    """Puts the disks back as the power cut froze them."""
    for frozen in sorted((FROZEN / "media").iterdir()):
        live = Path("/media", frozen.name)
        if live.is_mount() and _writable(live):
            _empty(live)
            shutil.copytree(frozen, live, symlinks=True, dirs_exist_ok=True)
    _empty("/etc")
    shutil.copytree(FROZEN / "etc", "/etc", symlinks=True, dirs_exist_ok=True)


NOT_WHOLE = "not whole"


def _value(archive):
    """The setting that a backup archive holds: None for the defaults, or NOT_WHOLE."""
    try:
        with tarfile.open(archive) as tar:
            names = tar.getnames()
            if "etc/enigma2/userbouquet.walk.tv" not in names:
                return None
            return int(tar.extractfile("etc/enigma2/userbouquet.walk.tv").read().split()[-1])
    except (OSError, tarfile.TarError, ValueError, EOFError, zlib.error):
        return NOT_WHOLE


def _digest(path):
    return hashlib.sha1(path.read_bytes()).hexdigest() if path.is_file() else None


def _stamp(path):
    """Tells one file from another that may hold the same bytes, as two backups of the same settings do."""
    facts = path.stat() if path.is_file() else None
    return facts and (facts.st_ino, facts.st_mtime_ns)


def _setting():
    try:
        return int(BOUQUET.read_text().split()[-1])
    except (OSError, ValueError, IndexError):
        return None


class Stick:
    def __init__(self, name):
        self.name, self.slot, self.locked = name, None, False
        self.notes = None  # the version of readme.txt that the user wrote last
        self.image_notes = False  # a step 4 that may leave the image's readme.txt ran since
        self.armed_by = None  # "step 4" or "hand", while its model folder is armed
        self.armed_start = None  # the start of the GUI in which step 4 armed it
        self.unsettled = False  # a power cut may have kept the log from hearing what a disarm or step 4 did to it
        self.places = set()  # the model folders that it has been plugged in at, by which the module may name it

    @property
    def top(self):
        return Path(SLOTS[self.slot]) if self.slot else DRAWER / self.name

    @property
    def folder(self):
        return self.top / firmware.MODEL_FOLDER

    def armed(self):
        return any((self.folder / marker).is_file() for marker in MARKERS)

    def identity(self):
        path = self.top / ".quorvi-stick"
        return path.read_text().strip() if path.is_file() else None


class Walk:
    """Replays events on a freshly unpacked box, and checks the promise after each."""

    def __init__(self, box):
        self.box, self.cut = box, Cut()
        self.sticks = {name: Stick(name) for name in STICKS}
        self.start = 0  # the GUI's starts so far
        self.version = 0  # of the setting and of the notes, which only grow
        self.newest = NOT_WHOLE  # the setting that the newest whole archive holds
        self._before = None  # the archive as it was before the backup under way
        self.first_run_done = True  # the first run since the last flash or arming has disarmed what it found
        self.restore_owed = False  # a flash from a stick that step 4 armed awaits its restore
        self.restored = None  # the archive that a restore has run to its end with since the last flash
        self.trail = []  # the events run, for the message of a failure
        self.words = []  # the texts of the message boxes of the event under way
        self._set_up()

    # The world at the start, and the user's own acts.

    def _set_up(self):
        box = self.box
        box.reset()
        box.machine.detach(SLOTS["usb"])  # the box's own stick gives way to the walk's
        shutil.rmtree(DRAWER.parent, ignore_errors=True)
        DRAWER.mkdir(parents=True)
        self._change_setting()
        for stick in self.sticks.values():
            stick.top.mkdir()
            (stick.top / "diary").mkdir()
            (stick.top / "diary/monday.txt").write_text(f"the diary of {stick.name}\n")
            self._write_notes(stick)
        image = self.sticks["H"].folder
        image.mkdir(parents=True)
        for name, content in {"imageversion": "quorvi-7.4.001\n", "rootfs.bin": "r" * 999, "noforce": ""}.items():
            (image / name).write_text(content)
        self._plug(self.sticks["A"], "usb")
        self.start = 1

    def _change_setting(self):
        self.version += 1
        BOUQUET.write_text(f"#NAME Walk {self.version}\n")

    def _write_notes(self, stick):
        self.version += 1
        (stick.top / "readme.txt").write_text(f"notes {self.version}\n")
        stick.notes, stick.image_notes = self.version, False

    def _plug(self, stick, slot, cut=0):
        """Plugs a stick in from the drawer; the GUI hears of it only while it runs, and the power may fail then."""
        stick.slot = slot
        stick.places.add(f"{stick.folder}/")
        self.box.machine.attach(SLOTS[slot], device=DEVICES[slot], contents=DRAWER / stick.name,
                                read_only=stick.locked, before_notice=lambda: self.cut.arm(cut))
        shutil.rmtree(DRAWER / stick.name)

    def _plug_while_off(self, stick, slot):
        def plug():
            self._plug(stick, slot)
            return [stick.name]
        return plug

    def _pull(self, stick):
        shutil.copytree(stick.top, DRAWER / stick.name, symlinks=True)
        self.box.machine.detach(SLOTS[stick.slot])
        stick.slot = None

    def _free(self, slot):
        return all(stick.slot != slot for stick in self.sticks.values())

    # Driving the box. Each act stops the event once the power has failed.

    def _act(self, function, *arguments):
        function(*arguments)
        if self.cut.fired():
            raise PowerCut

    def press(self, *keys):
        for key in keys:
            self._act(self.box.press, key)

    def wait(self, milliseconds):
        self._act(self.box.wait, milliseconds)

    def _message(self):
        screen = self.box.screen
        return screen if top(self.box) == "MessageBox" else None

    def _dismiss_messages(self):
        """Reads and closes the message boxes on top: a question is answered "no"."""
        while (message := self._message()) and not self.box.shutdown:
            self._judge_words(message.text)
            self.words.append(message.text)
            self.press("red" if message.type == message.TYPE_YESNO else "ok")

    # The checks.

    def _fail(self, rule, detail):
        raise Broken(f"{rule}: {detail}")

    def _judge_words(self, text):
        """A question or warning about a stick names one that may be armed."""
        for places in re.findall(r"The stick that holds (.+?) (?:is not inserted|flashed this box|is still armed)",
                                 text):
            folders = set(places.split(", "))  # one stick, at each of the places where it has been seen
            if not any(self._may_be_armed(stick) and folders <= stick.places for stick in self.sticks.values()):
                self._fail("named", f"{text!r} names {places}, where no stick may be armed")

    def _may_be_armed(self, stick):
        """As the module may know it: armed by step 4 or by hand, or left in doubt by a power cut."""
        return bool(stick.armed_by and stick.armed()) or stick.unsettled

    def _settle(self, *sticks):
        """A disarm that ran to its end has seen these sticks, so the log knows what they are."""
        for stick in sticks:
            stick.unsettled = stick.unsettled and not stick.slot

    def _judge_log(self):
        identities = re.findall(r"->MAY BE ARMED \[[^\]]*\]\[([^\]]*)\]", LOG.read_text(errors="replace")
                                if LOG.is_file() else "")
        armed = {stick.identity() for stick in self.sticks.values() if self._may_be_armed(stick)}
        if len(set(identities)) < len(identities) or not set(identities) <= armed:
            self._fail("named", f"the log says {identities} may be armed, where {sorted(armed - {None})} may be")

    def _judge_sticks(self):
        for stick in self.sticks.values():
            if stick.armed_by and not stick.armed():
                stick.armed_by = None
            if not (stick.top / "diary/monday.txt").is_file():
                self._fail("files", f"the diary of stick {stick.name} is gone")
            path = stick.top / "readme.txt"
            notes = path.read_text() if path.is_file() else None
            allowed = {f"notes {stick.notes}\n"} | ({IMAGE_NOTES} if stick.image_notes else set())
            if notes not in allowed:
                self._fail("files", f"readme.txt of stick {stick.name} holds {notes!r}, not {sorted(allowed)}")

    def _has_newest(self):
        """The box has the settings of the newest backup; one of the defaults has none to bring back."""
        return self.newest is None or _setting() == self.newest

    def _judge_offer(self, flashed):
        """After a start of the GUI: the restore is offered when owed, with the newest settings, and only then."""
        offered = top(self.box) == "FirstUpdate"
        if self.restore_owed and not offered:
            if not self._has_newest():
                self._fail("restore", f"no restore is offered after the flash, and the box has {_setting()}, "
                                      f"not the newest backup's {self.newest}")
            self.restore_owed = False  # a restore cut after its unpack brought the settings back
        if offered and not flashed and self.restored and _stamp(ARCHIVE) == self.restored:
            self._fail("restore", "the restore offers again the archive that it has restored")
        if offered and (value := _value(ARCHIVE)) != self.newest:
            self._fail("restore", f"the restore offers {value}, while the newest backup holds {self.newest}")

    # Boots, with or without a power cut.

    def boot(self, while_off=None, cut=0, thaw=False, plugged=()):
        """Switches the box off and on, with `while_off` plugging sticks in meanwhile; `thaw` puts the disks back
        as a power cut left them, with the sticks `plugged` in just before it. Tells whether the box was flashed."""
        plugged = set(plugged)
        flasher = []

        def off(box):
            if thaw:
                _thaw()
            if while_off:
                plugged.update(while_off())
            UNFLASHED.write_text("")
            armed = sorted(Path("/media").glob(f"*/{firmware.MODEL_FOLDER}"))
            armed = [folder for folder in armed if any((folder / marker).exists() for marker in MARKERS)]
            flasher.extend(stick for stick in self.sticks.values()
                           if armed and stick.slot and stick.folder == armed[0])

        self.box.reboot(off, lambda box: self.cut.arm(cut))
        self.start += 1
        flashed = not UNFLASHED.exists()
        if flashed:
            if not flasher:
                self._fail("flash", "the box flashed from a folder that is on none of the sticks")
            stick = flasher[0]
            # The user's own arming is the user's to undo, and one that can't be disarmed is named before the restart.
            if self.first_run_done and stick.name not in plugged and not stick.locked and stick.armed_by != "hand":
                self._fail("flash", f"a boot after the first run flashed the box from stick {stick.name}")
            self.restored = None
            self.restore_owed = self.restore_owed or stick.armed_by == "step 4"
            self.first_run_done = False  # until this first run has disarmed what it finds
        if self.cut.disarm():
            self._unsettle()
            return self.boot(thaw=True)
        self._judge_offer(flashed)
        if flashed and top(self.box) != "FirstUpdate":
            self.first_run_done = True  # the first run without a backup has disarmed what it found
            self._settle(*self.sticks.values())
        return flashed

    def _unsettle(self):
        for stick in self.sticks.values():
            stick.unsettled = stick.unsettled or bool(stick.slot)

    def _note_arming(self, stick, folder=None):
        """Step 4 onto the stick has armed it, if its model folder is armed."""
        if any((Path(folder or stick.folder) / marker).is_file() for marker in MARKERS):
            stick.armed_by, stick.armed_start = "step 4", self.start
            self.first_run_done = False

    def _note_backup(self, archive=ARCHIVE):
        """The backup under way made a new archive, if the archive's name holds another whole one."""
        if self._before is not None and _digest(archive) != self._before[0] and _value(archive) != NOT_WHOLE:
            self.newest = _value(archive)
        self._before = None

    # The events.

    def run(self, event):
        """Runs one event, unless it doesn't apply, then checks the promise."""
        words = event.split()
        cut = int(words.pop()[4:]) if words[-1].startswith("cut=") else 0
        if cut and not self.cut.available:
            return
        self.trail.append(event)
        self._before, self.words = None, []
        try:
            getattr(self, "on_" + words[0])(*words[1:], cut=cut)
        except PowerCut:
            self.cut.disarm()
            if self._before is not None:  # as the cut left the backup and step 4
                self._note_backup(FROZEN / ARCHIVE.relative_to("/"))
                self._note_arming(self.sticks[words[1]], FROZEN / "media/usb" / firmware.MODEL_FOLDER)
            self._unsettle()
            # A stick plugged in just before the cut had no time to be disarmed, as if plugged in while off.
            self.boot(thaw=True, plugged=words[1:2] if words[0] == "plug" else ())
        finally:
            self.cut.disarm()
        if self.box.shutdown:
            self.boot()
        self._judge_sticks()

    def _at_home(self):
        return top(self.box) == "Home"

    def on_setting(self, cut=0):
        if self._at_home():
            self._change_setting()

    def on_notes(self, name, cut=0):
        stick = self.sticks[name]
        if stick.slot and not stick.locked:
            self._write_notes(stick)

    def on_lock(self, name, cut=0):
        stick = self.sticks[name]
        if stick.slot and not stick.locked:
            stick.locked = True
            self.box.machine.protect(SLOTS[stick.slot])

    def on_unlock(self, name, cut=0):
        stick = self.sticks[name]
        if not stick.slot:
            stick.locked = False

    def on_pull(self, name, cut=0):
        stick = self.sticks[name]
        if stick.slot:
            self._pull(stick)

    def on_plug(self, name, slot, when, cut=0):
        stick = self.sticks[name]
        if stick.slot or not self._free(slot):
            return
        if when == "off":
            self.boot(self._plug_while_off(stick, slot), cut)
            return
        announced = stick.locked and stick.armed_by == "step 4" and stick.armed() and stick.armed_start < self.start
        was_on_top = self.box.screen
        self._act(self._plug, stick, slot, cut)
        message = self._message()
        if announced and not (message and message is not was_on_top and "is still armed" in message.text):
            self._fail("named", f"the write-protected stick {name}, armed before this start, is named nowhere")
        if message is not was_on_top:
            self._dismiss_messages()
        self._settle(stick)

    def on_reboot(self, cut=0):
        self.boot(cut=cut)

    def on_hand(self, name, cut=0):
        """The user arms the image on the stick by hand, and plugs it in while the box is off."""
        stick = self.sticks[name]
        slot = next((slot for slot in SLOTS if self._free(slot) or stick.slot == slot), None)
        if not (stick.folder / "imageversion").is_file() or stick.locked or slot is None:
            return
        if stick.slot:
            self._pull(stick)
        folder = DRAWER / name / firmware.MODEL_FOLDER
        (folder / "noforce").unlink(missing_ok=True)
        (folder / "force").write_text("")
        if not stick.armed_by:  # one that step 4 armed stays its
            stick.armed_by, stick.armed_start = "hand", None
        self.boot(self._plug_while_off(stick, slot), cut)

    def on_backup(self, name, source, marker, readme, answer, ending, cut=0):
        """Backup and step 4 onto the stick, from the zip or from the model folder, with "noforce" to arm ("mark"),
        nothing ("bare") or only "noforce.update" ("update"); step 3's question about a lost stick answered
        `answer`; then "Exit and flash later", or the reboot."""
        stick = self.sticks[name]
        if stick.slot != "usb" or not self._at_home():
            return
        if source == "folder" and not (stick.folder / "imageversion").is_file():
            return
        if not stick.locked:
            if source == "zip":
                files = {"imageversion": "quorvi-7.5.003\n", "kernel.bin": "k" * 4096, "rootfs.bin": "r" * 16384}
                files |= {DISARMED[marker]: "\n"} if marker in DISARMED else {}
                contents = {firmware.MODEL_FOLDER + file: content for file, content in files.items()}
                make_zip(contents | ({"readme.txt": IMAGE_NOTES} if readme == "readme" else {}))
            elif not stick.armed():
                for disarmed in DISARMED.values():
                    (stick.folder / disarmed).unlink(missing_ok=True)
                if marker in DISARMED:
                    (stick.folder / DISARMED[marker]).write_text("")
        wanted = str(ZIP) if source == "zip" else firmware.MODEL_FOLDER
        # Unarmed before, and emptied by the unpack, the model folder is armed by what the zip brings alone.
        foreseen = source == "zip" and not stick.locked and not stick.armed()
        self._before = [_digest(ARCHIVE)]
        self.cut.arm(cut)
        self._act(self.box.choose, plugin(self.box)._("Quorvi updates wizard"))
        manager, selection = self.box.screen, plugin(self.box).selusbs
        for _ in selection.choices:
            if selection.value != wanted:
                self.press("right")
        if selection.value != wanted:
            self.press("red")
            return
        stick.image_notes = stick.image_notes or (source == "zip" and readme == "readme")
        self.press("green", "green")
        if (message := self._message()) and message.type == message.TYPE_YESNO:
            self._judge_words(message.text)
            self.press("green" if answer == "yes" else "red")
        self.wait(1000)
        self._settle(*self.sticks.values())  # step 3 has disarmed what it found
        self._note_backup()
        if manager.paso == 4:  # with a log of its own; a step 3 that stopped armed nothing
            self._judge_log()
            self._note_arming(stick)
        if foreseen and manager.paso == 4 and stick.armed() != (marker == "mark"):
            self._fail("arming", f"step 4 left the stick {'armed' if stick.armed() else 'unarmed'} from a zip "
                                 f"with {DISARMED.get(marker, 'no marker')}")
        self._dismiss_messages()
        if self.box.screen is not manager:
            return
        if manager.paso != 4:
            self.press("red")
        elif ending == "later":
            self.press("red")
            if self._message():
                self.press("green")
        else:
            self.press("green")
            self.wait(10_000)

    def on_restore(self, how, cut=0):
        """The restore wizard that a first run opened: let run to its end, or cancelled."""
        if top(self.box) != "FirstUpdate":
            return
        self.cut.arm(cut)
        if how == "cancel":
            self.press("red")
            if self._message():
                self.press("green")
            self._dismiss_messages()
            self.first_run_done, self.restore_owed = True, False
            self._settle(*self.sticks.values())
            return
        wizard, archive = self.box.screen, _stamp(ARCHIVE)
        self.press("green")
        for _ in range(30):  # the old image's plugins as they are chosen; "no" to each question; the warning read
            if self.box.shutdown:
                break
            if self._message():
                self._dismiss_messages()
            else:
                if self.box.screen is wizard and wizard.paso == INSTALL:
                    self.press("green")
                self.wait(3000)
        if self.box.shutdown != "reboot":
            self._fail("restore", f"the restore did not end with the reboot, but on {top(self.box)}")
        if not self._has_newest():
            self._fail("restore", f"the restore brought back {_setting()}, not the newest backup's {self.newest}")
        for stick in self.sticks.values():
            named = any(folder in text for text in self.words for folder in stick.places)
            if stick.armed_by == "step 4" and stick.armed() and not named:
                self._fail("named", f"stick {stick.name} stays armed after the restore, and no warning names it")
        self.first_run_done, self.restore_owed, self.restored = True, False, archive
        self._settle(*self.sticks.values())


# The walk's events by name, and how often each is drawn.

def draw(rng, walk):
    """An event that applies to the state of `walk`."""
    sticks = walk.sticks.values()
    choices = []
    at_home, offered = walk._at_home(), top(walk.box) == "FirstUpdate"

    def cut(most):
        return f" cut={rng.randint(1, most)}" if rng.random() < 0.25 and walk.cut.available else ""

    for stick in sticks:
        if stick.slot == "usb" and at_home:
            source = rng.choice(["zip", "zip", "folder"])
            words = [source, rng.choice(["mark", "mark", "bare", "update"]), rng.choice(["readme", "plain"]),
                     rng.choice(["yes", "no"]), rng.choice(["later", "reboot"])]
            choices += [(4, f"backup {stick.name} {' '.join(words)}{cut(60)}")]
        if stick.slot:
            choices += [(2, f"pull {stick.name}"), (1, f"notes {stick.name}"), (0.5, f"lock {stick.name}")]
        else:
            for slot in SLOTS:
                if walk._free(slot):
                    choices += [(1.5, f"plug {stick.name} {slot} running{cut(8)}"),
                                (1.5, f"plug {stick.name} {slot} off{cut(30)}")]
            if stick.locked:
                choices += [(1, f"unlock {stick.name}")]
    choices += [(1, f"hand H{cut(30)}"), (1, f"reboot{cut(30)}")]
    if at_home:
        choices += [(2, "setting")]
    if offered:
        choices += [(6, f"restore run{cut(80)}"), (2, f"restore cancel{cut(20)}")]
    weights, events = zip(*choices)
    return rng.choices(events, weights)[0]


def walk(box, seed, length):
    """A walk of `length` events drawn with `seed`. Returns its events, and the failure that ended it, if any."""
    rng, walker = random.Random(seed), Walk(box)
    for _ in range(length):
        event = draw(rng, walker)
        try:
            walker.run(event)
        except Broken as failure:
            return walker.trail, failure
    return walker.trail, None


def replay(box, events):
    """The failure of the promise that these events lead to, or None."""
    walker = Walk(box)
    try:
        for event in events:
            walker.run(event)
    except Broken as failure:
        return failure
    return None


def shrink(box, events, failure):
    """The shortest list left of `events` that still breaks the same rule, by dropping ever smaller runs of them."""
    rule = str(failure).split(":")[0]

    def still(trial):
        found = replay(box, trial)
        return found is not None and str(found).split(":")[0] == rule

    size = max(1, len(events) // 2)
    while True:
        index, dropped = 0, False
        while index < len(events):
            trial = events[:index] + events[index + size:]
            if trial and still(trial):
                events, dropped = trial, True
            else:
                index += size
        if size == 1 and not dropped:
            break
        size = max(1, size // 2) if not dropped else size
    for index, event in enumerate(events):  # and the power cuts that the fault needs not
        trial = events[:index] + [event.partition(" cut=")[0]] + events[index + 1:]
        if " cut=" in event and still(trial):
            events = trial
    return events
