import argparse
import os
import sys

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


parser = argparse.ArgumentParser(prog="./run", description="Starts the simulated receiver.")
parser.add_argument("--language", default="en", help="the GUI's language: en, es, or a code such as pt_BR")
parser.add_argument("--skin", choices=("hd", "fhd"), default="hd", help="HD (1280x720) or full HD (1920x1080)")
parser.add_argument("--script", metavar="FILE", help="run a Python script with the global `box` (-: standard input)")
options = parser.parse_args()

log_what_programs_write()
box = Box()
box.reset(language=LOCALES.get(options.language, options.language), full_hd=options.skin == "fhd")
if options.script:
    with open(int(os.environ["SCRIPT_FD"]), "rb") as script:
        program = compile(script.read(), options.script, "exec")
    exec(program, {"__name__": "__main__", "box": box})
else:
    terminal.run(box)
