"""What the colour keys say and do."""

import subprocess
from pathlib import Path

import pytest

from information_panel import (ABOUT, DISPLAY, EMULATION, HARDWARE, MEMORY, MENU_PLUGIN, NET, PROCESSES, RECORD,
                               STORAGE, SYSTEM, TUNING, broken, browse, key_labels, page_text, prints, refreshes,
                               top, uninstall)

COLOURS = ("red", "green", "yellow", "blue")
LOG = Path("/tmp/InfoKro.log")


def opened_by(box, key):
    """The name of the screen that a key opens, which is then closed again."""
    browser = box.screen
    box.press(key)
    if box.screen is browser:
        return None
    name = top(box)
    box.press("exit")
    return name


def install_plugin(box, name, function):
    folder = box.machine.PYTHON_ROOT / "Plugins/Extensions" / name
    box.write(folder / "__init__.py")
    box.write(folder / "plugin.py", f"from Screens.Neighbour import Neighbour\nclass {name}(Neighbour): pass\n"
                                    f"def {function}(session): session.open({name})")
    box.load(f"Plugins.Extensions.{name}.plugin")
    return folder


def test_each_page_has_its_keys(box):
    box.tool("ping", "")
    box.write("/etc/.CamdReStart.sh", "#!/bin/sh")
    for page, labels, screens in [
        (RECORD, (None, "Add rec", "Movies", "Recording paths"),
         (None, "TimerEditList", "MovieSelection", "RecordingSettings")),
        (TUNING, ("Streaming Info", "Event", "Guide", "Signal info"),
         ("StreamingClientsInfo", "EventView", "QuorviTVGuide", "Ostrelle")),
        (HARDWARE, (None,) * 4, (None,) * 4),
        (SYSTEM, (None, "Backup", "Restart", "Reboot"), (None, "zelBackups", "MessageBox", "MessageBox")),
        (NET, (None, None, "Refresh", "Setup"), (None, None, None, "NetworkAdapterSelection")),
        (STORAGE, (None, "Manage", "Explore", "Setup"), (None, "DeviceManager", "KroExplorer", "Menu")),
        (MEMORY, (None, None, "Clean RAM", None), (None, None, "MessageBox", None)),
        (PROCESSES, ("Del crashlogs", "Last crashlog", "Save to file", "Kernel messages"),
         ("MessageBox", None, "MessageBox", None)),
        (DISPLAY, (None, "Brightness", "Skins", "Setup"), (None, "VideoFinetune", "SkinSelector", "VideoSetup")),
        (ABOUT, (None, None, None, "Updates"), (None, None, None, "descargasZEL")),
        (EMULATION, (None, None, "zelCAMD", "CAM Info"), (None, "zelCAMD", "zelCAMD", None)),
    ]:
        assert key_labels(browse(box, page)) == labels
        assert tuple(opened_by(box, key) for key in COLOURS) == screens
    assert box.shutdown is None


def test_neighbours_get_their_arguments(box):
    browse(box, TUNING)
    box.press("yellow")
    assert box.screen.arguments == (box.load("Screens.InfoBar").InfoBar.instance.servicelist,)
    box.press("exit", "down", "blue")  # the page still shown decides
    assert box.screen.keywords == {"allowzap": False}

    browser = browse(box, STORAGE)
    box.press("right", "yellow")
    assert box.screen.arguments == ("/media/hdd///",)
    box.press("exit", "blue")
    assert (box.screen.title, box.screen.arguments) == ("Setup", ({"key": "harddisk"},))
    assert box.session.infobar is browser
    box.press("exit")
    box.call(browser.ejecutaMenu2, nombreid="absent")
    box.call(browser.ejecutaPlugin, nombre="Absent")
    assert box.screen is browser
    box.call(browser.ejecutaPlugin, "Plugin-install wizard")
    assert top(box) == "QuorviPlugWizard"


def test_a_missing_neighbour_has_no_label_and_its_key_does_nothing(box):
    uninstall(box, "Screens.StreamingClientsInfo", "Plugins.SystemPlugins.Ostrelle", "Screens.SkinSelector",
              "Plugins.SystemPlugins.VideoTune")
    box.load("Screens.InfoBar").InfoBar.instance = None
    assert key_labels(browse(box, TUNING)) == (None, "Event", "Guide", None)
    assert [opened_by(box, key) for key in COLOURS] == [None] * 4

    for stem in ("Screens/StreamingClientsInfo", "Screens/SkinSelector"):  # only the first may be compiled
        box.write(box.machine.PYTHON_ROOT / f"{stem}.so")
    assert key_labels(browse(box, TUNING))[0] == "Streaming Info" and opened_by(box, "red") is None
    assert key_labels(browse(box, DISPLAY)) == (None, None, None, "Setup")


def test_movies_prefers_the_movie_center_when_it_is_switched_on_and_there(box):
    settings = box.load("Components.config")
    settings.config.misc.tarvouseemc = switch = settings.ConfigYesNo(True)
    browse(box, RECORD)
    assert opened_by(box, "yellow") == "MovieSelection"
    install_plugin(box, "EnhancedMovieCenter", "recordingsOpen")
    assert opened_by(box, "yellow") == "EnhancedMovieCenter"
    switch.value = False
    assert opened_by(box, "yellow") == "MovieSelection"


def test_cam_tools(box):
    browser = browse(box, EMULATION)
    for status, screen in [("/tmp/.oscam/oscam.version", "OscamInfoMenu"), ("/tmp/ecm0.info", "CCcamInfoMain")]:
        box.write(status)
        assert opened_by(box, "blue") == screen
    install_plugin(box, "GlassSysUtil", "main")
    assert (opened_by(box, "blue"), key_labels(browser)[3]) == ("GlassSysUtil", "Glass Info")

    folder = install_plugin(box, "Dorvani", "startConfig")
    assert opened_by(box, "red") is None
    box.write(folder / "plugin.pyo")
    assert opened_by(box, "red") == "Dorvani"

    for answer in (None, ("Nothing", "")):
        box.call(browser.ccamscript, answer)
    assert not browser.TimerCarga.isActive()
    box.call(browser.ccamscript, ("Manager", "zelCAMD"))
    box.wait(15_000)
    assert top(box) == "zelCAMD" and "simcam [Running]" in page_text(browser)


@pytest.mark.parametrize("key, question, outcome", [("yellow", "Restart GUI?", "restart"),
                                                    ("blue", "Reboot system?", "reboot")])
def test_restart_and_reboot(box, key, question, outcome):
    browse(box, SYSTEM)
    box.press(key)
    assert box.screen.text == question
    box.press("ok")
    assert box.shutdown == outcome


def test_clean_ram_claims_only_what_was_done(box):
    browser = browse(box, MEMORY)
    rows = browser["listainfo"].list
    box.press("yellow")
    assert (box.screen.title, box.screen.text) == ("Clean RAM", "Cache RAM memory cleaned!")
    assert (box.machine.STATE / "cleaned").read_text() == "3 manual_info_kro" and browser["listainfo"].list is not rows
    box.press("ok")
    del box.load(f"{MENU_PLUGIN}.plugin").limpiamemoria
    assert opened_by(box, "yellow") is None


def test_explore_needs_a_row(box):
    box.hardware.partitions.clear()
    browse(box, STORAGE)
    box.press("left", "right")
    assert opened_by(box, "yellow") is None

    box.load("Components.Harddisk").harddiskmanager.getMountedPartitions = broken
    browser = browse(box, MEMORY)  # whose rows are no paths
    box.press("up")
    box.wait(2200)
    assert (browser.inicio, opened_by(box, "yellow")) == (STORAGE, None)


@pytest.mark.parametrize("older", ["log", "link"])
def test_save_to_file_replaces_the_log(box, older):
    """A link there is replaced too: what it leads to is left alone."""
    victim = box.write("/etc/victim.conf", "root's own\n", 0o600)
    box.write(LOG, "an older and much longer log\n" * 9) if older == "log" else LOG.symlink_to(victim)
    prints(box, "ps", "PID\n1 init\n2 año\n")
    prints(box, "date", "Mon\n1\n")
    browser = browse(box, PROCESSES)
    box.press("yellow")
    assert LOG.read_text() == " ******** KroInfoLog Mon1*************\n1 init\n2 año\n"
    assert (box.screen.title, box.screen.text) == ("Save to file", f"Log File saved to:\n\n{LOG}")
    assert refreshes(browser) and not LOG.is_symlink() and Path(victim).read_text() == "root's own\n"


def fill_tmp(box):
    box.machine.mount("/tmp", 16 << 10)
    subprocess.run(["dd", "if=/dev/zero", "of=/tmp/filler"], stderr=subprocess.DEVNULL, check=False)


@pytest.mark.parametrize("obstacle", [lambda box: LOG.mkdir(), fill_tmp], ids=["open", "write"])
def test_a_failed_save_shows_the_error_alone(box, obstacle):
    obstacle(box)
    browser = browse(box, PROCESSES)
    box.press("yellow")
    assert (box.screen.title, box.screen.text) == ("InfoKro", "Error by writing log file !!!")
    box.press("ok")
    assert box.screen is browser and refreshes(browser)
