"""What importing the four modules adds to the start of the GUI."""

import json
import subprocess
import sys
from pathlib import Path

from measure import report, sized

MODULES = [
    "Plugins.Extensions.tarvoMenu.zelPlugins.InfoKro.plugin",
    "Plugins.Extensions.vyxNewFirms.plugin",
    "Components.Converter.wheaterZel",
    "Plugins.Extensions.QuorviPlug.QuorviPlugWizard",
]

TIMED = """
import sys, time

def resident():
    return next(int(line.split()[1]) for line in open("/proc/self/status") if line.startswith("VmRSS")) / 1024

before, start = resident(), time.perf_counter()
for name in {names}:
    __import__(name)
print([time.perf_counter() - start, resident() - before])
"""

HOST = """
import builtins, ctypes, sys
ctypes.CDLL("libxml2.so.2")
sys.path += ["/opt/quorvi/simulator", "{root}"]
builtins._ = str
for name in {names}:
    __import__(name)
assert not set({ours}) & set(sys.modules)
"""


def fresh_interpreter(program):
    """The seconds and megabytes of the fastest of several runs, in an interpreter started as the GUI's was."""
    command = json.loads(Path("/opt/build/simulator/interpreter.json").read_text())["command"]
    environment = dict(word.split("=", 1) for word in command if "=" in word)
    command = [word for word in command if "=" not in word]
    return min(json.loads(subprocess.check_output([*command, "-c", program], env=environment))
               for _ in range(sized(15, 1)))


for name in MODULES:
    box.load(name)
root = str(box.machine.PYTHON_ROOT)
host = [name for name, module in sys.modules.items()
        if (file := getattr(module, "__file__", None)) and file.startswith(root) and file.endswith(".py")
        and name != "Plugins.Extensions.QuorviPlug.plugin"]  # which imports the wizard

ours, megabytes = fresh_interpreter(HOST.format(root=root, names=host, ours=MODULES) + TIMED.format(names=MODULES))
element_tree, _ = fresh_interpreter(TIMED.format(names=["xml.etree.ElementTree"]))
report(f"importing all four ({ours * 1000:.1f} ms) / importing ElementTree", ours / element_tree, "x", at_most=1)
report("importing all four: resident memory", megabytes, "MB", at_most=4)
