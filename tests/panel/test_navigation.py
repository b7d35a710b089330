"""Loading the module, the way in, and moving about."""

import os
from pathlib import Path

import pytest

from information_panel import (ABOUT, DISPLAY, EMULATION, HARDWARE, MEMORY, MENU_PLUGIN, MODULE, NET, NO_INFO,
                               PROCESSES, RECORD, STORAGE, SYSTEM, TUNING, broken, browse, key_labels, page_text,
                               pictures, prints, record, refreshes, top, uninstall)


def test_main_road_from_the_menu_through_every_page_and_back(box):
    box.choose("Advanced Information Panel")
    browser = box.screen
    assert browser.title.startswith("Information Quorvi 7.4.012 | CPU: 47.2ºC | RAM Free: ")
    for page, sample, refreshing in [
        (TUNING, "Service-> Meridian 3 (19.2E)", True),
        (STORAGE, "500.00 Gb Frees", False),
        (MEMORY, "Ram memory", True),
        (EMULATION, "simcam ***Not Running***", True),
        (NET, "Public IP: 203.0.113.254", False),
        (HARDWARE, "Model Simbox 4K\nprocessor", False),
        (DISPLAY, "Resolution: 1080p", False),
        (SYSTEM, "Linux version", True),
        (PROCESSES, "/usr/bin/enigma2", True),
        (ABOUT, "new satellite list", False),
        (RECORD, "No records in progress", False),
    ]:
        assert (browser.inicio, refreshes(browser)) == (page, refreshing)
        assert sample in box.text()
        box.press("down")
        box.wait(2200)
    box.press("exit")
    assert top(box) == "Home" and len(box.session.screens) == 1


def test_offers_one_entry_in_the_information_menu(box):
    panel = box.load(MODULE)
    (descriptor,) = panel.Plugins(path="/anywhere")
    assert (descriptor.where, descriptor.icon) == ([descriptor.WHERE_MENU], None)
    assert descriptor("information", extra=1) == [("Advanced Information Panel", panel.iniciainfo, "InfoKro", 1)]
    assert descriptor(menuid="setup") == []


def test_starts_on_a_running_recording_unless_it_is_given_a_service(box):
    record(box)
    box.choose("Advanced Information Panel")
    assert box.screen.inicio == RECORD and pictures(box.screen["lista"].list[0]) == ["info99"]
    box.press("exit")

    service = box.session.nav.getCurrentlyPlayingServiceReference()
    box.open(box.load(MODULE).InfoKro, infoservice=service, ignored=True)
    assert (box.screen.inicio, box.screen.servicio, box.screen.feinfo) == (TUNING, service, None)


def test_only_the_section_that_the_selection_rests_on_is_loaded(box):
    browser = browse(box, TUNING)
    for key in ("up", "up", "up"):  # round the top of the list
        box.press(key)
        box.wait(1999)
    assert (browser.inicio, browser["lista"].getSelectionIndex(), refreshes(browser)) == (TUNING, 9, False)
    box.wait(1)
    assert (page_text(browser), key_labels(browser), browser["key_izq"].visible) == ("\nWait...", (None,) * 4, True)
    box.wait(199)
    assert browser.inicio == TUNING
    box.wait(1)
    assert (browser.inicio, browser["titulo"].getText()) == (PROCESSES, "List of current processes running")

    box.press("down", "ok")
    box.wait(200)
    assert browser.inicio == ABOUT and not browser["listaproc"].visible


@pytest.mark.parametrize("delay", [0, 2100])
def test_nothing_loads_after_exit(box, delay):
    answers = []
    browser = box.call(box.session.openWithCallback, answers.append, box.load(MODULE).infoKroTexto)
    timers = browser.TimerTemp, browser.TimerCarga, browser.TimerActualizar
    box.press("down")
    box.wait(delay)
    box.press("exit")
    assert answers == [0] and not any(timer.isActive() for timer in timers)


def test_a_refresh_shows_the_end_after_right_and_the_top_after_left(box):
    prints(box, "uptime", "line\n" * 100)
    browser = browse(box, SYSTEM)
    box.press("right")
    assert browser["textoinfo"].page == 1
    prints(box, "uptime", "line\n" * 100 + "the end")
    box.wait(14_999)
    assert "the end" not in page_text(browser)
    box.wait(1)
    assert "the end" in box.text()
    box.press("left")
    box.wait(15_000)
    assert "Linux version" in box.text()


def test_left_and_right_page_the_processes_but_step_through_the_partitions(box):
    prints(box, "ps", "".join(f"process {number}\n" for number in range(60)))
    rows = browse(box, PROCESSES)["listaproc"]
    box.press("right")
    assert "process 19\n" in box.text() and "process 1\n" not in box.text() and not rows.selection_shown

    rows = browse(box, STORAGE)["listainfo"]
    for key, index in [("left", 2), ("left", 1), ("right", 2), ("right", 0)]:
        box.press(key)
        assert (rows.getSelectionIndex(), rows.selection_shown) == (index, True)


def test_an_unknown_page_says_so_and_info_shows_the_credits(box):
    browser = browse(box, 12)
    assert (page_text(browser), browser.indice, key_labels(browser)) == ("Information not avaiable", -1, (None,) * 4)
    box.press("info")
    assert (box.screen.title, box.screen.text) == ("About", "Advanced Information Panel\n\nMade by the Quorvi project")


def test_language_and_skin_are_those_of_the_import(box):
    box.restart(language="es_ES", full_hd=True)
    panel = box.load(MODULE)
    assert (panel.lang, panel.lenguaje, os.environ["LANGUAGE"]) == ("es_ES", "es", "es")
    assert panel.listamenu[4] == ("Emulación", "Información de las CAM y de la emulación", 11)
    assert panel._("Main menu") == "Menú principal"  # from the GUI's catalogue
    box.choose("Panel de información avanzada")
    assert [screen.instance.width for screen in box.session.screens[1:]] == [1575, 1575]
    assert "Información Quorvi 7.4.012 | CPU: 47.2ºC" in box.text()  # no decimal comma
    assert all(pictures(row) == [f"HDinfo{entry[2]}"] for row, entry in zip(box.screen["lista"].list, panel.listamenu))


def test_loads_without_a_front_processor_but_not_without_the_menu_plugin(box):
    assert box.load(MODULE).errordream is True and box.load(MODULE).getFPVersion() == 3
    uninstall(box, "Tools.StbHardware")
    box.restart()
    assert not hasattr(box.load(MODULE), "getFPVersion") and "Frontprocessor" not in box.load(MODULE).getPliInfo()

    box.write(box.machine.PYTHON_ROOT / "Tools/DreamboxHardware.py", "def getFPVersion(): return 9")
    box.restart()
    assert box.load(MODULE).errordream is False and "Frontprocessor version: 9\n" in box.load(MODULE).getPliInfo()

    uninstall(box, f"{MENU_PLUGIN}.sbar")
    box.restart()
    with pytest.raises(ImportError):
        box.load(MODULE)


def test_every_page_is_finished_on_a_receiver_that_lacks_nearly_everything(box):
    for tool in "cat date uptime hostname ifconfig grep netstat ping free ps dmesg pidof ls sh".split():
        os.unlink(f"/usr/bin/{tool}")
    os.unlink("/etc/tuxbox/satellites.xml")
    uninstall(box, f"{MENU_PLUGIN}.hardinfo", f"{MENU_PLUGIN}.zelPlugins.descargasZEL", "Screens.InfoBar",
              "Screens.Menu", "Tools.Transponder", "Tools.MultiBoot")
    config = box.load("Components.config").config
    del config.av, config.skin, config.usage
    box.load("Components.NimManager").nimmanager.nimList = broken
    box.load("Components.Harddisk").harddiskmanager.getMountedPartitions = broken
    box.load(f"{MENU_PLUGIN}.sbar").quorviSB = broken

    box.choose("Advanced Information Panel")
    browser, pages = box.screen, {}
    for _ in range(11):
        pages[browser.inicio] = page_text(browser), refreshes(browser)
        for key in ("right", "left", "red", "green", "yellow", "blue"):
            box.press(key)
            if box.screen is not browser:
                box.press("exit")
        box.press("down")
        box.wait(2200)

    assert len(pages) == 11 and not any("Wait..." in text for text, _ in pages.values())
    assert {page for page in pages if pages[page][1]} == {TUNING, MEMORY, EMULATION, SYSTEM, PROCESSES}
    kernel = Path("/proc/version").read_text().rstrip("\n")  # files are read without cat
    assert pages[HARDWARE][0] == "Model simbox\n" + Path("/proc/cpuinfo").read_text().rstrip("\n")
    assert pages[SYSTEM][0] == f"Operating system:\n{kernel}\n{NO_INFO}\n\nDate/Time: {NO_INFO}\nUp time:\n {NO_INFO}"
    assert "IP-> [192, 168, 1, 20]" in pages[NET][0] and pages[NET][0].endswith("Active connections (0):\n")
    assert "News and support Quorvi: " in pages[ABOUT][0] and pages[ABOUT][0].endswith("moderators\n\n\n")
