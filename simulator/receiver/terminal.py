"""The receiver in a terminal: the top screen as text, the keyboard as the remote control."""

import contextlib
import os
import re
import select
import sys
import termios
import time
import tty
from pathlib import Path

from . import transcript

KEYS = {
    "r": "red", "g": "green", "y": "yellow", "b": "blue", "i": "info", "t": "text",
    "\n": "ok", "\r": "ok", "\x1b": "exit", "\x7f": "exit", "x": "exit",
    "\x1b[A": "up", "\x1b[B": "down", "\x1b[C": "right", "\x1b[D": "left",
}
QUIT = {"q": 0, "\x04": 0, "\x03": 130}  # the exit status of each: Ctrl-C ends it as an interrupt would
SKIP = 10_000
PICTURES = "build/pictures"
LEGEND = ("r g y b: colour keys | arrows | Enter: OK | Esc or x: EXIT | i: INFO | t: TEXT\n"
          f"w: skip ten seconds | p: save a picture in {PICTURES} | q: quit")


@contextlib.contextmanager
def _single_keys():
    if not sys.stdin.isatty():
        yield
        return
    saved = termios.tcgetattr(sys.stdin)
    tty.setcbreak(sys.stdin)
    mode = termios.tcgetattr(sys.stdin)
    mode[tty.LFLAG] &= ~termios.ISIG  # Ctrl-C is read as a key, so that the terminal is put back
    termios.tcsetattr(sys.stdin, termios.TCSANOW, mode)
    try:
        yield
    finally:
        termios.tcsetattr(sys.stdin, termios.TCSANOW, saved)


def _keystrokes():
    """Yields each keystroke, and None ten times a second while there is none."""
    while True:
        if not select.select([sys.stdin], [], [], 0.1)[0]:
            yield None
        elif typed := os.read(sys.stdin.fileno(), 256).decode(errors="ignore"):
            yield from re.findall(r"\x1b\[[0-9;]*.|.", typed.replace("\x1bO", "\x1b["), re.DOTALL)
        else:
            return


def _last_picture():
    """The number of the last picture that `p` saved there, in this run or an earlier one, which it must not cover."""
    names = (re.fullmatch(r"screen-(\d+)\.(svg|png)", path.name) for path in Path(PICTURES).glob("screen-*"))
    return max((int(name[1]) for name in names if name), default=0)


def _cramped(screen, news):
    """Says so when the terminal is too small for the screen, whose top would scroll away."""
    lines = f"{screen}\n{news}\n{LEGEND}".split("\n")
    width, height = max(map(len, lines)), len(lines) + 1
    if not sys.stdout.isatty():
        return ""
    room = os.get_terminal_size(sys.stdout.fileno())
    if room.columns >= width and room.lines >= height:
        return ""
    return f"{'  ' if news else ''}This screen needs a terminal of {width}x{height}"


def run(box):
    """Returns the exit status that the key which ended it asks for."""
    shown, pictures, clock = None, _last_picture(), time.monotonic()
    news = ""  # the line under the screen: what the last key did, where that isn't on the screen

    def redraw():
        nonlocal shown
        text = transcript.of(box.screen, as_shown=True)
        if (text := text + "\n" + news + _cramped(text, news)) != shown:
            shown = text
            print("\x1b[H\x1b[2J" if sys.stdout.isatty() else "", text, "\n", LEGEND, sep="", flush=True)

    with _single_keys():
        redraw()
        for stroke in _keystrokes():
            if stroke in QUIT:
                return QUIT[stroke]
            box.wait(int((time.monotonic() - clock) * 1000))
            if stroke is not None:
                news = ""
            if stroke in KEYS:
                box.press(KEYS[stroke])
            elif stroke == "w":
                box.wait(SKIP)
            elif stroke == "p":
                pictures += 1
                box.picture(f"screen-{pictures}")
                news = f"Saved the picture {PICTURES}/screen-{pictures}.png"
            if box.shutdown:
                box.reboot() if box.shutdown == "reboot" else box.restart()
            clock = time.monotonic()
            redraw()
    return 0
