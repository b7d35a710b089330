"""What the benchmarks share. Speeds are ratios within one run, so they say something about any machine."""

import contextlib
import gc
import os
import runpy
import statistics
import time
from pathlib import Path
from xml.etree import ElementTree

from receiver import machine

QUICK = False  # set by the tests, which run each benchmark once, at a small size, and judge no figure
missed = []  # the figures of this run that missed their target


def sized(full, quick):
    """A benchmark's size, or the small one that only shows it working."""
    return quick if QUICK else full


def seconds(work, rounds=7, prepare=lambda: None):
    """The fastest of several runs of `work`; `prepare` runs before each, untimed."""
    times = []
    for _ in range(sized(rounds, 1)):
        prepare()
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def side_by_side(ours, theirs, pairs=25):
    """The median ratio of `ours` to `theirs` over pairs of runs that take turns, so that a busy spell of the
    machine slows both alike, and no spell decides the figure."""
    return statistics.median(seconds(ours) / seconds(theirs) for _ in range(sized(pairs, 1)))


def memory(field="VmRSS"):
    """This process's resident megabytes; with "VmHWM", the most that it has ever held."""
    gc.collect()
    line = next(line for line in Path("/proc/self/status").read_text().splitlines() if line.startswith(field))
    return int(line.split()[1]) / 1024


def running(what):
    """Says what runs before a stretch that takes a while, so that a silent terminal does not look hung."""
    print(f"  ... {what}", flush=True)


def report(what, figure, unit, at_most=None, at_least=None):
    met = figure <= at_most if at_least is None else figure >= at_least
    target = f"at most {at_most}" if at_least is None else f"at least {at_least}"
    print(f"{what:<66}{figure:8.2f} {unit:<3} ({target}){'' if met else '  MISSED'}", flush=True)
    if not met:
        missed.append(what)


def report_leaks(what, work, warm_up):
    """Reports what `work` leaves behind. `warm_up` first fills the caches that any use fills."""
    warm_up()
    descriptors, resident = len(os.listdir("/proc/self/fd")), memory()
    work()
    report(f"{what}: growth", memory() - resident, "MB", at_most=1)
    report(f"{what}: descriptors left open", len(os.listdir("/proc/self/fd")) - descriptors, "", at_most=0)
    report(f"{what}: zombies", list(machine.processes().values()).count("Z"), "", at_most=0)


def hostile_documents(root, element):
    """Documents that libxml2 by itself would read in a time or a memory that grows with the square of their size,
    or of some of their tags, each of a `root` that holds `element`s: by what makes them hostile."""
    listed = " ".join(f'a{number}=""' for number in range(sized(60_000, 600)))
    crowded = f"<{root}><{element} {listed}/></{root}>"
    defaults = " ".join(f'a{number} CDATA ""' for number in range(400))
    return {
        "UTF-7": ('<?xml version="1.0" encoding="UTF-7"?>' + crowded.replace("=", "+AD0-")).encode(),
        "EBCDIC": ('<?xml version="1.0" encoding="IBM037"?>' + crowded).encode("cp037"),
        "defaults": f'<!DOCTYPE {root} [<!ATTLIST {element} {defaults}>]><{root}>{f"<{element}/>" * 500}</{root}>'
                    .encode(),
        "one tag": crowded.encode(),
    }


def against_element_tree_when_hostile(what, read, path, documents):
    """Reports how `read` takes each of the hostile `documents` at `path`: the slowest against ElementTree's parse of
    the same document, and how much the peak memory grows."""
    def parse():
        with contextlib.suppress(ElementTree.ParseError, ValueError):  # an encoding that it doesn't read
            ElementTree.parse(path)

    peak = memory("VmHWM")
    for document in documents.values():
        Path(path).write_bytes(document)
        read()
    report(f"{what}, hostile documents: peak memory grows by", memory("VmHWM") - peak, "MB", at_most=1)

    ratios = {}
    for name, document in documents.items():
        Path(path).write_bytes(document)
        ratios[name] = side_by_side(read, parse, pairs=9)
    slowest = max(ratios, key=ratios.get)
    report(f"{what}, slowest hostile ({slowest}) / ElementTree.parse", ratios[slowest], "x", at_most=1)


def run(name, box):
    """Runs the benchmark `name` on `box`. Fails when a figure misses its target, unless QUICK."""
    missed.clear()
    runpy.run_path(str(Path(__file__).with_name(f"{name}.py")), {"box": box})
    if missed and not QUICK:
        raise SystemExit(f"{len(missed)} of the figures of {name} missed their target.")
