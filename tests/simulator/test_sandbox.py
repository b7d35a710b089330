import json
import subprocess
from pathlib import Path


def test_an_interpreter_that_the_box_starts_finds_itself_in_the_sandbox(box):
    assert Path("/proc/1/comm").read_text() == "init\n"  # the box's own
    command = json.loads(Path("/opt/build/simulator/interpreter.json").read_text())["command"]
    environment = dict(word.split("=", 1) for word in command if "=" in word) | {"PYTHONPATH": "/opt/quorvi/simulator"}
    started = subprocess.run([word for word in command if "=" not in word] + ["-c", "import receiver"],
                             env=environment, stderr=subprocess.PIPE, text=True, check=False)
    assert (started.returncode, started.stderr) == (0, "")
