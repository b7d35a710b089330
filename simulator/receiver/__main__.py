import argparse
import os
import shutil
import sys
from pathlib import Path

from . import terminal
from .box import Box

LOCALES = {"en": "en_GB", "es": "es_ES"}


def log_what_programs_write():
    """The programs that the GUI starts inherit its standard output and error, which a receiver keeps in a log. So
    they go to the log here too, while this interpreter's own streams stay on the terminal."""
    streams = [open(os.dup(fd), "w", buffering=1, encoding=stream.encoding, errors=stream.errors)
                for fd, stream in ((1, sys.stdout), (2, sys.stderr))]
    for fd in (1, 2):
        os.dup2(int(os.environ["LOG_FD"]), fd)
    sys.stdout, sys.stderr = streams


def hand_out_the_wizard_log():
    """The receiver's disks are gone when ./run ends, so the last wizard log that was written on one goes out."""
    logs = sorted(Path("/media").glob("*/backup/QuorvinewFirms.log"), key=lambda log: log.stat().st_mtime)
    if logs:
        with logs[-1].open("rb") as log, open(int(os.environ["WIZARD_LOG_FD"]), "wb") as copy:
            shutil.copyfileobj(log, copy)


parser = argparse.ArgumentParser(prog="./run", description="Starts the simulated receiver.")
parser.add_argument("--language", default="en", help="the GUI's language: en, es, or a code such as pt_BR")
parser.add_argument("--skin", choices=("hd", "fhd"), default="hd", help="HD (1280x720) or full HD (1920x1080)")
parser.add_argument("--script", metavar="FILE", help="run a Python script with the global `box` (-: standard input)")
options = parser.parse_args()

log_what_programs_write()
box = Box()
box.reset(language=LOCALES.get(options.language, options.language), full_hd=options.skin == "fhd")
try:
    if options.script:
        with open(int(os.environ["SCRIPT_FD"]), "rb") as script:
            program = compile(script.read(), options.script, "exec")
        exec(program, {"__name__": "__main__", "box": box})
    else:
        terminal.run(box)
finally:
    hand_out_the_wizard_log()
