"""The driver of the simulated receiver, for tests, scripts and the terminal alike."""

import gettext
import importlib
import json
import locale
import os
import sys
from pathlib import Path

from . import firmware, internet, machine, picture, transcript
from .hardware import hardware
from .mainloop import loop

_GUI_PACKAGES = {path.stem for path in Path(f"/opt/quorvi/simulator/root{machine.PYTHON_ROOT}").iterdir()}


class Box:
    """A receiver. `hardware`, `machine` and `internet` are the ways to change the world around its GUI."""

    hardware, machine, internet = hardware, machine, internet

    def __init__(self):
        self.session = None
        for name in ("LD_LIBRARY_PATH", "LD_PRELOAD", "PYTHONHOME", "PYTHONPATH"):  # not for the receiver's tools
            os.environ.pop(name, None)
        self._environment = dict(os.environ)
        sys.path.append(str(machine.PYTHON_ROOT))
        machine.assemble()

    def reset(self, **facts):
        """Unpacks and boots the default receiver, or one whose `hardware` differs by `facts`."""
        self._power_off()
        machine.unbox()
        internet.serve_address_echo()
        firmware.furnish()
        self.restart(**facts)

    def restart(self, **facts):
        """Starts the GUI anew, with every module loaded afresh. All files stay."""
        self._power_off()
        for name, value in facts.items():
            setattr(hardware, name, value)
        machine.describe_devices()
        machine.describe_board()
        loop.familiar.add(internet.start())
        self.session = self.load("Screens.Session").Session()
        self.call(self.load("Screens.Home").start, self.session)

    def reboot(self, while_off=None, flashed=None):
        """Switches the receiver off and on again. With an armed stick it comes back freshly flashed. `while_off`, if
        given, is called with the box between the two, as a stick plugged in then; `flashed`, once the boot loader
        is done and before the GUI starts."""
        self._power_off()
        if while_off:
            while_off(self)
        machine.clear_ram_disk()
        firmware.run_boot_loader()
        if flashed:
            flashed(self)
        self.restart()

    def _power_off(self):
        machine.kill_processes()
        (machine.STATE / "reboot").unlink(missing_ok=True)
        loop.__init__()
        for name in [name for name in sys.modules if name.partition(".")[0] in _GUI_PACKAGES]:
            del sys.modules[name]
        importlib.invalidate_caches()
        gettext._translations.clear()
        locale.setlocale(locale.LC_ALL, "C")
        os.environ.clear()
        os.environ.update(self._environment)

    @property
    def screen(self):
        """The screen on top."""
        return self.session.current_dialog

    @property
    def shutdown(self):
        """None while the GUI runs, else "reboot", "restart" or "quit". The GUI then stands still, to be inspected."""
        return loop.shutdown

    @property
    def quit_values(self):
        """The values that the main loop quit with, once `shutdown` is "quit"."""
        return loop.quit_values

    def load(self, name):
        """A module of the GUI or of a plugin, as of the last start."""
        importlib.invalidate_caches()
        return importlib.import_module(name)

    def call(self, function, *arguments, **keywords):
        """Calls `function` as the main loop would, then lets what it left for the next turn happen."""
        result = loop.turn(lambda: function(*arguments, **keywords))
        loop.advance(0)
        return result

    def open(self, screen, *arguments, **keywords):
        return self.call(self.session.open, screen, *arguments, **keywords)

    def choose(self, entry):
        """Picks an entry of the start menu by its text."""
        self.screen.select(entry)
        self.press("ok")

    def press(self, *keys):
        """Presses keys of the remote control: red, green, yellow, blue, ok, exit, the arrows, info and text."""
        for key in keys:
            self.call(self.session.press, key)

    def wait(self, milliseconds):
        """Moves the GUI's clock on, without sleeping."""
        loop.advance(milliseconds)

    def write(self, path, content="", mode=None):
        """Puts a file on the receiver, with its folders; under /proc too."""
        path = Path(path)
        if path.is_relative_to("/proc"):
            machine.open_up_proc()
        if path.is_symlink():
            path.unlink()
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(os.fsencode(content))
        if mode is not None:
            path.chmod(mode)
        return path

    def tool(self, name, script):
        """Replaces one of the receiver's programs with a shell script."""
        self.write(f"/usr/bin/{name}", f"#!/bin/sh\n{script}\n", 0o755)

    def text(self):
        """What the top screen shows, as plain text."""
        return transcript.of(self.screen)

    def picture(self, name):
        """Draws the top screen into build/pictures/<name>.svg, and a .png of it."""
        markup = picture.of(self.screen, self.load("enigma").getDesktop(0).size())
        with open(int(os.environ["PICTURES_FD"]), "a", closefd=False) as channel:
            print(json.dumps([name.removesuffix(".svg").removesuffix(".png"), markup]), file=channel)
