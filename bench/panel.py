"""What the information panel costs."""

import contextlib
import subprocess
import time
from xml.etree import ElementTree

from information_panel import HARDWARE, MEMORY, MODULE, PROCESSES, SYSTEM, TUNING, browse, prints
from measure import (against_element_tree_when_hostile, hostile_documents, memory, report, report_leaks, seconds,
                     side_by_side, sized)
from receiver import machine

SATELLITES = "/etc/tuxbox/satellites.xml"
TRANSPONDER = ('\t\t<transponder frequency="{}" symbol_rate="27500000" polarization="1" fec_inner="3" system="1"'
               ' modulation="2"/>\n')


def write_satellites(count):
    with open(SATELLITES, "w") as file:
        file.write('<?xml version="1.0" encoding="ISO-8859-1"?>\n<satellites>\n')
        for number in range(count):
            file.write(f'\t<sat name="Satellite number {number}" flags="1" position="{number % 200 * 17 - 1700}">\n')
            file.writelines(TRANSPONDER.format(10_700_000 + 20_000 * step) for step in range(17))
            file.write("\t</sat>\n")
        file.write("</satellites>\n")


def satellite_list():
    browser = browse(box, HARDWARE)
    write_satellites(sized(4000, 40))
    peak = memory("VmHWM")
    browser.readSatXml()
    report("readSatXml, 20 times the real size: peak memory grows by", memory("VmHWM") - peak, "MB", at_most=1)

    write_satellites(200)
    ours = side_by_side(browser.readSatXml, lambda: ElementTree.parse(SATELLITES))
    report("readSatXml: as fast as ElementTree.parse", 1 / ours, "x", at_least=4)

    def refused():
        with contextlib.suppress(RuntimeError):
            browser.readSatXml()

    against_element_tree_when_hostile("readSatXml", refused, SATELLITES, hostile_documents("satellites", "sat"))
    box.press("exit")


def operating_system_page():
    def bare():
        for command in (["cat", "/proc/version"], ["date"], ["uptime"]):
            subprocess.run(command, stdout=subprocess.PIPE, check=True)

    ratio = seconds(browse(box, SYSTEM).buildList, 50) / seconds(bare, 50)
    report(f"Operating system page, {box.hardware.language}: against its three commands", ratio, "x", at_most=3)
    box.press("exit")


def processes_page():
    def per_line(count):
        prints(box, "ps", "PID USER COMMAND\n" + " 1234 root /usr/bin/daemon --with --some --options\n" * count)
        return seconds(browser.buildList) / count

    browser = browse(box, PROCESSES)
    ratio = per_line(sized(20_000, 200)) / per_line(sized(2000, 20))
    report("Processes page: cost of a line among 20,000 against among 2,000", ratio, "x", at_most=1.5)
    box.press("exit")


def time_bound():
    """The commands that the panel runs wait for nothing but a ping, whose arguments set how long it may take."""
    def wall_time(line):
        started = time.monotonic()
        box.load(MODULE).cargaosinfo(line, nulo=True)
        return time.monotonic() - started

    silent = machine.ADDRESS.rpartition(".")[0] + ".99"  # no host answers there, on the box's own network
    requests = sized(3, 1)
    ping = wall_time(f"ping -c {requests} -q -W {requests + 1} {silent}")
    bound = wall_time("sleep 60")
    report("Time bound: a command that never ends is stopped after", bound, "s", at_most=10)
    report("  against the slowest real command, a ping that is never answered", bound / ping, "x",
           at_least=1.25)


def refresh(times):
    for page in (TUNING, SYSTEM, MEMORY, PROCESSES):
        browse(box, page)
        box.wait(15_000 * times // 4)
        box.press("exit")


def open_and_close(times):
    for _ in range(times):
        box.call(box.load(MODULE).iniciainfo, box.session)
        box.press("exit")
        box.wait(15_000)  # lets the main loop forget the stopped timers


satellite_list()
time_bound()
report_leaks("2,000 refreshes", lambda: refresh(sized(2000, 4)), warm_up=lambda: refresh(sized(40, 4)))
report_leaks("200 openings", lambda: open_and_close(sized(200, 2)), warm_up=lambda: open_and_close(sized(10, 1)))
processes_page()
for language in ("en_GB", "es_ES"):
    box.restart(language=language)
    operating_system_page()
