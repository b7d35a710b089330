"""The simulated receiver: its hardware, its clock, its internet, and the driver that tests and scripts use."""

from pathlib import Path

# This package empties "/" and kills every process that it can see.
if Path(__file__).parent != Path("/opt/quorvi/simulator/receiver") or Path("/proc/1/comm").read_text() != "bwrap\n":
    raise SystemExit("The simulated receiver runs only in its sandbox: use ./run or ./test.")
