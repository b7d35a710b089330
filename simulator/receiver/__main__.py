import argparse
import os
import sys

from . import terminal
from .box import Box

LOCALES = {"en": "en_GB", "es": "es_ES"}

parser = argparse.ArgumentParser(prog="./run", description="Starts the simulated receiver.")
parser.add_argument("--language", default="en", help="the GUI's language: en, es, or a code such as pt_BR")
parser.add_argument("--skin", choices=("hd", "fhd"), default="hd", help="HD (1280x720) or full HD (1920x1080)")
parser.add_argument("--script", metavar="FILE", help="run a Python script with the global `box` (-: standard input)")
options = parser.parse_args()

sys.stdout.reconfigure(line_buffering=True)  # in step with what a script's own programs print
box = Box()
box.reset(language=LOCALES.get(options.language, options.language), full_hd=options.skin == "fhd")
if options.script:
    with open(int(os.environ["SCRIPT_FD"]), "rb") as script:
        program = compile(script.read(), options.script, "exec")
    exec(program, {"__name__": "__main__", "box": box})
else:
    terminal.run(box)
