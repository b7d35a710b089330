"""Starts the simulated receiver in its sandbox. This is the only part of the simulator that runs outside it.

usage: launch.py BUILD_FOLDER [options of ./run]
       launch.py BUILD_FOLDER --python [arguments of the interpreter]
"""

import json
import os
import shutil
import subprocess
import sys
import sysconfig
import tempfile
import threading
from pathlib import Path

PROJECT = Path(__file__).resolve().parent.parent
FLASH_SIZE = 512 << 20
TOOLS = "/opt/tools"  # the machine's /usr/bin; the receiver has a /usr/bin of its own
PICTURES = "build/pictures"
LOG = "build/receiver.log"  # what the receiver's programs write, as a receiver's GUI log holds it
WIZARD_LOG = "build/QuorvinewFirms.log"  # the wizard log of the last run, if it wrote one


def sandbox(build, interpreter):
    """The options of bubblewrap. All that the sandbox shows of this machine is read-only."""
    libraries = ["/usr/lib/" + sysconfig.get_config_var("MULTIARCH"), "/usr/lib64", "/usr/lib/python3"]
    libraries += map(str, Path("/usr/lib").glob("ld-*"))
    shown = {path: path for path in libraries if os.path.exists(path)}
    shown |= {TOOLS: "/usr/bin", "/opt/quorvi": PROJECT, "/opt/build": build, "/opt/python": interpreter["prefix"]}
    shown["/usr/lib/locale"] = build / "simulator/locale"

    options = ["--unshare-all", "--unshare-user", "--uid", "0", "--gid", "0", "--cap-add", "ALL"]
    options += ["--die-with-parent", "--new-session", "--clearenv"]
    options += ["--size", str(FLASH_SIZE), "--tmpfs", "/", "--tmpfs", "/run", "--dev", "/dev", "--proc", "/proc"]
    for inside, outside in shown.items():
        options += ["--ro-bind", str(outside), inside]
    for folder in ("bin", "sbin", "lib", "lib64"):
        options += ["--symlink", f"usr/{folder}", f"/{folder}"]
    environment = {
        "PATH": "/usr/bin",
        "HOME": "/home/root",
        "TERM": os.environ.get("TERM", "dumb"),
        "TMPDIR": "/run",
        "PYTHONUTF8": "1",
        "PYTHONCOERCECLOCALE": "0",
        "PYTHONPATH": "/opt/quorvi/simulator:/opt/quorvi/tests:/opt/quorvi/bench:/usr/lib/python3/dist-packages",
        "QUORVI_WALK": os.environ.get("QUORVI_WALK", ""),  # "long" for the long random walk of ./test --all
    }
    for name, value in environment.items():
        options += ["--setenv", name, value]
    return options + ["--chdir", "/opt/quorvi"]


def enter(options, command, channels=()):
    """Runs `command` in a new sandbox and returns its exit status."""
    # Root could make the mounts writable again. Seen from a second user namespace they are locked.
    lock = [f"{TOOLS}/unshare", "--user", "--map-root-user", "--mount", "--net", "--uts"]
    with tempfile.TemporaryFile() as arguments:  # or they would fill the receiver's process list
        arguments.write(os.fsencode("\0".join(options) + "\0"))
        arguments.seek(0)
        return subprocess.call(["bwrap", "--args", str(arguments.fileno()), *lock, *command],
                               pass_fds=[arguments.fileno(), *channels])


def save_pictures(stream):
    """Writes out what box.picture() sends, as it comes: an SVG file each, and a PNG where rsvg-convert is installed."""
    folder = PROJECT / PICTURES
    for line in stream:
        name, markup = json.loads(line)
        folder.mkdir(parents=True, exist_ok=True)
        picture = folder / (Path(name).name + ".svg")
        picture.write_text(markup, encoding="utf-8")
        if shutil.which("rsvg-convert"):
            subprocess.run(["rsvg-convert", "-o", picture.with_suffix(".png"), picture], check=False)


def script_copy(options):
    """The sandbox can't see a script's file, so it gets an open copy of it."""
    copy = tempfile.TemporaryFile()
    for index, option in enumerate(options):
        if option.startswith("--script="):
            options[index : index + 1] = option.split("=", 1)
    if "--script" in options[:-1]:
        name = options[options.index("--script") + 1]
        try:
            copy.write(sys.stdin.buffer.read() if name == "-" else Path(name).read_bytes())
        except OSError as error:
            sys.exit(f"Can't read the script: {error}")
        copy.seek(0)
    return copy


def keep(copy, path):
    """Writes out what the receiver has put in `copy`. Where it has put nothing, no earlier copy stays."""
    if not os.fstat(copy.fileno()).st_size:
        path.unlink(missing_ok=True)
        return
    copy.seek(0)
    with open(path, "wb") as kept:
        shutil.copyfileobj(copy, kept)


def main(build, *options):
    build, options = Path(build).resolve(), list(options)
    interpreter = json.loads((build / "simulator/interpreter.json").read_text())
    walls = sandbox(build, interpreter)
    if not shutil.which("bwrap") or enter(walls, [f"{TOOLS}/true"]) != 0:
        sys.exit("Can't make the sandbox, and the modules never run outside one: they overwrite system files.\n"
                 "It needs bubblewrap, and a kernel that lets this user create user namespaces.")

    receiver = options[:1] != ["--python"]
    arguments = ["-m", "receiver", *options] if receiver else options[1:]
    reader, writer = os.pipe()
    saver = threading.Thread(target=save_pictures, args=[open(reader, encoding="utf-8")])
    saver.start()
    try:
        with (script_copy(options) as script, open(PROJECT / LOG if receiver else os.devnull, "wb") as log,
              tempfile.TemporaryFile() as wizard_log):
            channels = {"SCRIPT_FD": script, "PICTURES_FD": writer, "LOG_FD": log, "WIZARD_LOG_FD": wizard_log}
            descriptors = {name: channel if isinstance(channel, int) else channel.fileno()
                           for name, channel in channels.items()}
            environment = [f"{TOOLS}/env", *(f"{name}={fd}" for name, fd in descriptors.items())]
            status = enter(walls, [*environment, *interpreter["command"], *arguments], descriptors.values())
            if receiver:
                keep(wizard_log, PROJECT / WIZARD_LOG)
    finally:  # or a script that can't be read would leave the saver waiting
        os.close(writer)
        saver.join()
    return status


if __name__ == "__main__":
    try:
        sys.exit(main(*sys.argv[1:]))
    except KeyboardInterrupt:
        sys.exit(130)
