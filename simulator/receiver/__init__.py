"""The simulated receiver: its hardware, its clock, its internet, and the driver that tests and scripts use."""

from pathlib import Path

# This package empties "/" and kills every process that it can see, so it runs only where bubblewrap is the first
# process. Once booted, the box shows a first process of its own in /proc, and keeps the kernel's at /run/proc.
_first = Path("/run/proc/1") if Path("/run/proc/1").exists() else Path("/proc/1")
if Path(__file__).parent != Path("/opt/quorvi/simulator/receiver") or (_first / "comm").read_text() != "bwrap\n":
    raise SystemExit("The simulated receiver runs only in its sandbox: use ./run or ./test.")
