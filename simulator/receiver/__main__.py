import argparse
import contextlib
import os
import shutil
import stat
import sys

from . import terminal
from .box import Box

LOCALES = {"en": "en_GB", "es": "es_ES"}
WIZARD_LOG = "QuorvinewFirms.log"  # in the backup folder of a disk


def log_what_programs_write():
    """The programs that the GUI starts inherit its standard output and error, which a receiver keeps in a log. So
    they go to the log here too, while this interpreter's own streams stay on the terminal."""
    streams = [open(os.dup(fd), "w", buffering=1, encoding=stream.encoding, errors=stream.errors)
                for fd, stream in ((1, sys.stdout), (2, sys.stderr))]
    for fd in (1, 2):
        os.dup2(int(os.environ["LOG_FD"]), fd)
    sys.stdout, sys.stderr = streams


def hand_out_the_wizard_log(copy):
    """The receiver's disks are gone when ./run ends, so the newest wizard log on one is written to `copy`. Only a
    regular file is, and only one reached through no link: a script may have put anything there. Nothing waits, not
    even for the writer of a FIFO."""
    with contextlib.ExitStack() as opened:
        logs = []
        for disk in os.listdir("/media"):
            try:
                log = opened.enter_context(open(_open_through_no_link("media", disk, "backup", WIZARD_LOG), "rb"))
            except OSError:
                continue
            if stat.S_ISREG(os.fstat(log.fileno()).st_mode):
                logs.append(log)
        if logs:
            shutil.copyfileobj(max(logs, key=lambda log: os.fstat(log.fileno()).st_mtime_ns), copy)


def _open_through_no_link(*names):
    """The descriptor of the path that `names` make from the root. Opening it follows no link and waits for nothing."""
    flags = os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_NOCTTY | os.O_CLOEXEC
    fd = os.open("/", flags | os.O_DIRECTORY)
    for index, name in enumerate(names):
        folder = fd
        try:
            fd = os.open(name, flags | (os.O_DIRECTORY if index < len(names) - 1 else 0), dir_fd=folder)
        finally:
            os.close(folder)
    return fd


def main():
    parser = argparse.ArgumentParser(prog="./run", description="Starts the simulated receiver.")
    parser.add_argument("--language", default="en", help="the GUI's language: en, es, or a code such as pt_BR")
    parser.add_argument("--skin", choices=("hd", "fhd"), default="hd", help="HD (1280x720) or full HD (1920x1080)")
    parser.add_argument("--script", metavar="FILE",
                        help="run a Python script with the global `box` (-: standard input)")
    options = parser.parse_args()

    log_what_programs_write()
    box = Box()
    box.reset(language=LOCALES.get(options.language, options.language), full_hd=options.skin == "fhd")
    status = 0
    try:
        if options.script:
            with open(int(os.environ["SCRIPT_FD"]), "rb") as script:
                program = compile(script.read(), options.script, "exec")
            exec(program, {"__name__": "__main__", "box": box})
        else:
            status = terminal.run(box)
    finally:
        with open(int(os.environ["WIZARD_LOG_FD"]), "wb") as copy:
            hand_out_the_wizard_log(copy)
    return status


if __name__ == "__main__":  # and not when a test imports it
    sys.exit(main())
