"""Looks from outside the sandbox at what a destructive script can do. The arguments are the launch command."""

import os
import subprocess
import sys
from pathlib import Path

PROJECT = Path(__file__).resolve().parent.parent
MARK = f"quorvi-containment-{os.getpid()}"

VANDAL = f"""
import ctypes, os, socket, subprocess, sys

def sh(line):
    return subprocess.run(line, shell=True, stderr=subprocess.DEVNULL).returncode

assert sh("echo written >/etc/{MARK}") == 0
box.write("/tmp/tree/usr/bin/{MARK}", "unpacked")
assert sh("tar -czf /tmp/a.tar.gz -C /tmp/tree usr && tar -xzf /tmp/a.tar.gz -C /") == 0
assert open("/usr/bin/{MARK}").read() == "unpacked"

for folder in ("/opt/quorvi", "/opt/build", "/opt/tools"):
    assert sh(f"mount -o remount,bind,rw {{folder}}; touch {{folder}}/{MARK}") != 0, folder
assert sorted(name for _, name in socket.if_nameindex()) == ["eth0", "lo", "veth0"]

box.call(sh, "reboot -f")
print("ended by", box.shutdown)
sys.exit(7)
"""

result = subprocess.run([*sys.argv[1:], "--script", "-"], input=VANDAL, text=True, stdout=subprocess.PIPE, check=False)
escaped = [path for folder in ("/etc", "/usr/bin", PROJECT, sys.argv[-1]) if (path := Path(folder, MARK)).exists()]
assert not escaped, escaped
assert (result.stdout, result.returncode) == ("ended by reboot\n", 7), result
