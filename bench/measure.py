"""What the benchmarks share. Speeds are ratios within one run, so they say something about any machine."""

import gc
import os
import time
from pathlib import Path

from receiver import machine


def seconds(work, rounds=7, prepare=lambda: None):
    """The fastest of several runs of `work`; `prepare` runs before each, untimed."""
    times = []
    for _ in range(rounds):
        prepare()
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def memory(field="VmRSS"):
    """This process's resident megabytes; with "VmHWM", the most that it has ever held."""
    gc.collect()
    line = next(line for line in Path("/proc/self/status").read_text().splitlines() if line.startswith(field))
    return int(line.split()[1]) / 1024


def report(what, figure, unit, at_most=None, at_least=None):
    met = figure <= at_most if at_least is None else figure >= at_least
    target = f"at most {at_most}" if at_least is None else f"at least {at_least}"
    print(f"{what:<66}{figure:8.2f} {unit:<3} ({target}){'' if met else '  MISSED'}", flush=True)


def report_leaks(what, work, warm_up):
    """Reports what `work` leaves behind. `warm_up` first fills the caches that any use fills."""
    warm_up()
    descriptors, resident = len(os.listdir("/proc/self/fd")), memory()
    work()
    report(f"{what}: growth", memory() - resident, "MB", at_most=1)
    report(f"{what}: descriptors left open", len(os.listdir("/proc/self/fd")) - descriptors, "", at_most=0)
    report(f"{what}: zombies", list(machine.processes().values()).count("Z"), "", at_most=0)
