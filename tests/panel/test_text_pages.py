"""The Emulation, Display and About pages, and the crash logs."""

import os
import time
from pathlib import Path

import pytest

from information_panel import (ABOUT, DISPLAY, EMULATION, MEMORY, MENU_PLUGIN, MODULE, NET, NO_INFO, PROCESSES, SYSTEM,
                               browse, page_text, refreshes, text_of, texts)
from special_files import SPECIAL, fifo, in_child

CRASH_LOGS = "/home/root/logs/enigma2_crash_*.log"
SAMPLE_LOG = CRASH_LOGS.replace("*", "1700000000")
TRACEBACK = "Traceback (most recent call last):"
NOT_RUNNING = " ***Not Running*** Press [YELLOW] to start"


def test_daemons_and_their_status_files(box):
    box.write("/etc/.BinCamd", "init\n $(reboot)\udcff")  # init has a one-digit id
    box.write("/tmp/ecm.info", f"a{' ' * 7}b{' ' * 11}\udcfe\n")
    box.write("/tmp/emm.info")
    box.write("/tmp/cardinfo", "card  1\n\n")
    browser = browse(box, EMULATION)
    assert page_text(browser) == (f"State of:\n    • init [Running]\n    • $(reboot)\ufffd{NOT_RUNNING}\n\n"
                                  f"ECM info:\na b  \ufffd\n\nEMM info:\n {NO_INFO}\nCard info:\n card  1")
    box.call(browser.ccamscript, answer=("Option", "other"))
    box.wait(200)
    assert (browser.tarea, refreshes(browser)) == ("", False)


def test_emulation_refreshes_only_with_something_to_watch(box):
    box.write("/etc/.BinCamd", " \n")
    assert (text_of(box, EMULATION), refreshes(box.screen)) == ("Emulation" + NOT_RUNNING, True)
    box.write("/etc/.BinCamd", "simcam")
    os.unlink("/etc/.CamdReStart.sh")
    assert (text_of(box, EMULATION), refreshes(box.screen)) == ("Emulation" + NOT_RUNNING, False)
    box.write("/tmp/pid.info", "pids")
    assert text_of(box, EMULATION).endswith("start\nPID info:\n pids") and refreshes(box.screen)


def skin_notes(box):
    return f"/usr/share/enigma2/{box.load('Components.config').config.skin.primary_skin.value[:-9]}/skin.info"


# Each status file that a page reads, and the page. A FIFO there would hold the page without end, and a device
# would feed it without end.
STATUS_FILES = {
    "ECM": (lambda box: "/tmp/ecm.info", EMULATION),
    "EMM": (lambda box: "/tmp/emm.info", EMULATION),
    "PID": (lambda box: "/tmp/pid.info", EMULATION),
    "card": (lambda box: "/tmp/cardinfo", EMULATION),
    "skin notes": (skin_notes, DISPLAY),
}


@pytest.mark.parametrize("special", SPECIAL)
@pytest.mark.parametrize("path_of, page", STATUS_FILES.values(), ids=STATUS_FILES)
def test_a_status_file_that_is_no_regular_file_reads_as_a_missing_one(box, path_of, page, special):
    path = box.write(path_of(box))
    path.unlink()
    missing = text_of(box, page)
    path.symlink_to(box.write("/tmp/status", "the daemon's\n"))
    assert "the daemon's" in text_of(box, page)  # a link to a regular file is followed
    special(path)
    assert in_child(lambda: text_of(box, page)) == missing


def test_a_crash_log_that_is_no_regular_file_shows_no_traceback(box):
    time.sleep(1.05)  # ls compares whole seconds
    fifo(CRASH_LOGS.replace("*", "2"))

    def crash_view():
        browser = browse(box, PROCESSES)
        box.press("green")
        return page_text(browser)
    assert in_child(crash_view).endswith(f"{'-' * 66}\nNo traceback error found!\n{'-' * 66}\n")


def test_display_shows_the_settings_that_can_be_read(box):
    config = box.load("Components.config").config
    skin = "It's | odd"
    config.av.videoport.value, config.skin.primary_skin.value = "DVI", f"{skin}/skin.xml"
    box.write(f"/usr/share/enigma2/{skin}/skin.info", "tarvoTeam \udcf1 tarvoteam.example\n")
    assert text_of(box, DISPLAY) == (
        "Video Mode: DVI-HDMI\nResolution: 1080p\nRefresh Rate: 50Hz\nAspect ratio: 16:9\nDeinterlace: auto\n\n"
        "Dolby digital: RAW\nDTS: RAW\nAAC: PCM\nOther: PCM\nDolby digital mode: Line Mode\n\n"
        f"Audio Prebuffering   (ms): 150\nVideo Prebuffering   (ms): 300\n\n\nSkin: {skin}\n{'-' * 73}\n"
        "Quorvi \ufffd quorvi.example\n")

    av = config.av
    av.videoport.value, config.skin.primary_skin.value = "Scart", "skin.xml"
    av.dolbydigital.value, av.dts.value, av.aac.value, av.otheraudio.value = 2, "x", -1, -3
    av.dolbydigitalmode.value = "1"
    del av.deinterlace, av.aprebuff
    assert text_of(box, DISPLAY) == ("Video Mode: Scart\nAspect ratio: 16:9\nAAC: RAW\nDolby digital mode: RF Mode\n\n"
                                     "\nSkin: skin.xml\n\n")


def test_about_tries_three_times_for_the_updates(box):
    updates = box.load(f"{MENU_PLUGIN}.zelPlugins.descargasZEL.plugin")
    nothing = (None, "unused")
    for answers, ending, expected in [
        ([("News", ""), "not asked"], "Last Updates:\nNews", []),
        ([nothing, nothing, ("", "data"), "not asked"], "Last Updates:\n", ["data"]),
        ([nothing, nothing, nothing, "not asked"], "", []),
    ]:
        stored = []
        updates.devupdates, updates.guardatxt = lambda _interactive: answers.pop(0), stored.append
        assert text_of(box, ABOUT).endswith(f"{'-' * 75}\nTo all betatesters and all forum moderators\n\n\n{ending}")
        assert (answers, stored) == (["not asked"], expected)


def test_about_names_the_brand_and_settles_the_language(box):
    box.restart(language="pt_BR")
    assert box.load(MODULE).lenguaje == "pt"
    for key, brand in [("simbox", "Simbox"), ("simbox2", "Quorvi"), ("xvelmortorvex", "Torvex")]:
        box.load(f"{MENU_PLUGIN}.hardinfo").tipoModelo = lambda _display_name: key
        assert f"\n\nNews and support {brand}: www.quorvi.example/support\n\n\n" in text_of(box, ABOUT)
    assert box.load(MODULE).lenguaje == "en"


def test_shows_the_first_traceback_of_the_newest_crash_log(box):
    time.sleep(1.05)  # ls compares whole seconds
    path, rule = CRASH_LOGS.replace("*", "2' | touch owned | b"), f"\n{'-' * 66}\n"
    browser = browse(box, PROCESSES)
    for log, shown in [
        (f"\udcff{TRACEBACK} one \udcfe two (exit code 5) more", f"{TRACEBACK} one \ufffd two "),
        (f"{TRACEBACK}0123456789getResolvedKey config.plugins.crashlogautosubmit.sendAnonCrashlog",
         f"{TRACEBACK}0123456789"),
        (f"{TRACEBACK} the first {TRACEBACK} the second", f"{TRACEBACK} the first "),
        (TRACEBACK + "ñ" * 9, "No traceback error found!"),
    ]:
        box.write(path, log)
        box.press("green")
        assert page_text(browser) == f"\nCrashlog file:\n       {path}\n{rule}{shown}{rule}"
    assert (browser.craslogs, browser.devcras(), browser.devcras(siultimo=True)) == ([path, SAMPLE_LOG], None, path)
    assert not refreshes(browser) and not browser["listaproc"].visible
    box.press("ok")
    assert refreshes(browser) and browser["listaproc"].visible


def test_deletes_the_crash_logs_after_a_question(box):
    other = box.write("/home/root/logs/enigma2_debug.log")
    browser = browse(box, PROCESSES)
    box.press("red")
    assert box.screen.text == f"Delete crashlogs 1 file(s):\n{CRASH_LOGS}\nYou are sure to delete .log files?"
    box.press("exit")
    assert box.screen is browser and os.path.exists(SAMPLE_LOG)

    box.press("red", "ok")
    assert box.screen.title == "Del crashlogs"
    assert box.screen.text == f"Delete crashlogs:\n{CRASH_LOGS}\nHave been deleted!"
    assert list(Path("/home/root/logs").iterdir()) == [other]
    box.press("ok", "green", "red")
    assert page_text(browser) == "\n\n\n" + box.screen.text == "\n\n\nNo crashlogs found in path: /home/root/logs/"


def test_does_not_claim_to_have_deleted_what_is_still_there(box):
    box.machine.protect("/home/root/logs")
    browse(box, PROCESSES)
    box.press("red", "ok")
    assert box.screen.type == box.screen.TYPE_ERROR and box.screen.text.endswith("Could not be deleted!")


CUT = "(cut here: there is more than the panel can show)"
# A program that prints a line and then waits, or leaves a child behind that holds its output.
WAITS, LEAVES_A_CHILD = "; exec sleep 60", "; sleep 60 &"


def process_keys(browser):
    return [row[0] for row in browser["listaproc"].list]


def memory_titles(browser):
    return [texts(row)[0] for row in browser["listainfo"].list]


@pytest.mark.parametrize("tool, script, page, shown, expected", [
    ("ps", "echo PID; echo ' 1 init'" + WAITS, PROCESSES, process_keys, [" 1 init\n", CUT]),
    ("ps", "echo PID; echo ' 1 init'" + LEAVES_A_CHILD, PROCESSES, process_keys, [" 1 init\n", CUT]),
    ("free", "echo total; echo 'Total: 3 2 1'" + WAITS, MEMORY, memory_titles, ["Total memory", CUT]),
    ("uptime", "echo ' up 1 day'" + LEAVES_A_CHILD, SYSTEM, lambda browser: page_text(browser).rpartition(":\n")[2],
     f"  up 1 day\n{CUT}"),
    ("hostname", "echo simbox" + WAITS, NET, lambda browser: page_text(browser).partition(" :: ")[0],
     f"Host Name-> simbox {CUT}"),
], ids=["ps waits", "ps leaves a child", "free", "uptime", "hostname"])
def test_a_command_that_never_ends_is_cut_in_time_with_all_that_it_started(box, tool, script, page, shown, expected):
    box.tool(tool, script)
    assert in_child(lambda: shown(browse(box, page)), seconds=12) == expected
    assert len(box.machine.processes()) == 1  # the internet
