"""The weather converter: what one read costs, and what ten thousand leave behind."""

import itertools
import os
import time
from pathlib import Path
from xml.etree import ElementTree

from measure import (against_element_tree_when_hostile, hostile_documents, report, report_leaks, running,
                     side_by_side, sized)
from weather_kit import AEMET, CACHES, HOURLY, MSN, PLUGIN, SERVICES, Weather

AT_MOST = 0.8  # of the time that ElementTree takes to parse the files that a read reads

weather = Weather(box)
weather.go_online()
weather.fill_cache(AEMET)
names = [node.text for node in ElementTree.parse(PLUGIN / "weather.xml").iterfind(".//convert[@type='wheaterZel']")]
converters = {name: weather.converter(name) for name in names}


def against_element_tree(converter):
    def parse():
        ElementTree.parse(CACHES[AEMET])
        ElementTree.parse(HOURLY)

    return side_by_side(lambda: converter.text, parse, pairs=40)


def newest_process():
    return int(Path("/proc/sys/kernel/ns_last_pid").read_text())


def read(count):
    """Every hundredth read finds another service chosen, and an hour gone."""
    services = itertools.cycle(SERVICES.values())
    for index, converter in zip(range(count), itertools.cycle(converters.values())):
        if index % 100 == 0:
            weather.choose(next(services))
            for path in (*CACHES, HOURLY):
                if path.exists():
                    os.utime(path, (0, time.time() - 3700))
        converter.text
        box.wait(1)  # lets a download end


first_process = newest_process()
running(f"each of the {len(converters)} types, read in turns with ElementTree's parse, {sized(40, 1)} times each")
ratios = {name: against_element_tree(converter) for name, converter in converters.items()}
slowest = max(ratios, key=ratios.get)
report("AEMET read / ElementTree.parse of its files: Temperatura", ratios["Temperatura"], "x", at_most=AT_MOST)
report(f"AEMET read / ElementTree.parse of its files: slowest, {slowest}", ratios[slowest], "x", at_most=AT_MOST)
report("processes started by reads of a fresh cache", newest_process() - first_process, "", at_most=0)

for name, service, root, element in (("AEMET", AEMET, "root", "dia"), ("MSN", MSN, "weatherdata", "forecast")):
    weather.fill_cache(service)
    prolog, body = CACHES[service].read_bytes().split(b"?>", 1)
    documents = {**hostile_documents(root, element), "entities": prolog + b'?><!DOCTYPE a [<!ENTITY e "x">]>' + body}
    against_element_tree_when_hostile(f"{name} cache read", lambda: weather.module.devinfowheather(False),
                                      CACHES[service], documents)
    weather.fill_cache(service)

running(f"{sized(10_000, 200):,} reads, each hundredth with another service chosen and an hour gone")
report_leaks("10,000 reads", lambda: read(sized(10_000, 200)), warm_up=lambda: read(sized(600, 100)))
report("requests among those reads and their warm-up", len(box.internet.requests()), "", at_least=100)
