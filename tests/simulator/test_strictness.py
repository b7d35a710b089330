"""The modules are only as well tested as the simulator is strict."""

import importlib
import os
import re
import shutil
import subprocess
from pathlib import Path

import pytest

from information_panel import PROCESSES, SYSTEM, browse, text_of
from receiver import transcript


@pytest.fixture
def make_screen(box):
    def make(body="", hooks=()):
        class Probe(box.load("Screens.Screen").Screen):
            skin = f'<screen position="0,0" size="99,99">{body}</screen>'

            def __init__(self, session):
                super().__init__(session)
                self.onLayoutFinish += hooks

        return Probe

    return make


@pytest.mark.parametrize("body", [
    "<widget",
    '<widget name="absent" position="0,0" size="9,9"/>',
    '<ePixmap pixmap="/absent.png" position="0,0" size="9,9"/>',
])
def test_a_broken_skin_fails_even_behind_a_guard(box, make_screen, body):
    def guarded():
        try:
            box.session.open(make_screen(body))
        except Exception:
            pass

    with pytest.raises(box.load("skin").SkinError):
        box.call(guarded)


def test_a_layout_hook_must_be_a_bound_method(box, make_screen):
    with pytest.raises(TypeError):
        box.open(make_screen(hooks=[lambda: None]))


def test_closing_takes_a_turn_and_then_clears_the_screen(box, make_screen):
    events = []
    below = box.open(make_screen())
    below.onShow.append(lambda: events.append("shown"))
    above = box.session.openWithCallback(lambda *values: events.append(values), make_screen())
    above.close(1, 2)
    with pytest.raises(RuntimeError):
        box.session.open(make_screen())
    box.wait(0)
    assert events == ["shown", (1, 2)] and vars(above) == {}


def test_a_covered_screen_closes_when_it_is_next_on_top(box, make_screen):
    below, above = box.open(make_screen()), box.open(make_screen())
    box.call(below.close)
    assert box.screen is above
    box.call(above.close)
    assert len(box.session.screens) == 1


@pytest.mark.parametrize("covered", [False, True])
def test_a_screen_closed_twice_hands_its_first_values_to_the_callback(box, make_screen, covered):
    answers = []
    screen = box.call(box.session.openWithCallback, lambda *values: answers.append(values), make_screen())
    cover = box.open(make_screen()) if covered else None
    box.call(lambda: (screen.close(1), screen.close(2)))
    if cover:  # a covered screen closes only once it is on top again, so it is closed twice more easily
        box.call(screen.close, 3)
        assert answers == [] and box.screen is cover
        box.call(cover.close)
    assert answers == [(1,)] and box.screen is not screen


@pytest.mark.parametrize("kind, keywords, after_up, after_two_downs", [
    ("MenuList", {}, 2, 1), ("MenuList", {"enableWrapAround": True}, 2, 1),
    ("MenuList", {"enableWrapAround": False}, 0, 2), ("SelectionList", {}, 0, 2),
    ("SelectionList", {"enableWrapAround": True}, 2, 1)])
def test_a_menu_list_wraps_around_unless_told_not_to_and_a_selection_list_does_not(
        box, kind, keywords, after_up, after_two_downs):
    class Probe(box.load("Screens.Screen").Screen):
        skin = '<screen position="0,0" size="99,99"><widget name="list" position="0,0" size="99,99"/></screen>'

        def __init__(self, session):
            super().__init__(session)
            if kind == "MenuList":
                self["list"] = box.load("Components.MenuList").MenuList(["a", "b", "c"], **keywords)
            else:
                self["list"] = box.load("Components.SelectionList").SelectionList(**keywords)
                for name in "abc":
                    self["list"].addSelection(name, name, 0)

    screen = box.open(Probe)
    box.press("up")
    assert screen["list"].getSelectedIndex() == after_up
    box.press("down", "down")
    assert screen["list"].getSelectedIndex() == after_two_downs


def test_a_selection_list_takes_its_rows_as_its_first_argument(box):
    rows = [[("a", "first", 0, True)], [("b", "second", 1, False)], [("c", "third", 2, True)]]
    selections = box.load("Components.SelectionList").SelectionList(rows, False)
    assert selections.getSelectionsList() == [("a", "first", 0), ("c", "third", 2)]
    assert not selections.enableWrapAround


def open_message_box(box, answers, kind="TYPE_YESNO", **options):
    message_box = box.load("Screens.MessageBox").MessageBox
    return box.call(box.session.openWithCallback, answers.append, message_box, "text", getattr(message_box, kind),
                    **options)


@pytest.mark.parametrize("kind, default, answer", [
    ("TYPE_INFO", False, True), ("TYPE_ERROR", False, True), ("TYPE_YESNO", False, False), ("TYPE_YESNO", True, True)])
@pytest.mark.parametrize("timeout", [1, 3])
def test_a_message_box_ticks_as_it_is_shown_and_when_its_time_runs_out_answers_its_default_or_true(
        box, kind, default, answer, timeout):
    answers = []
    open_message_box(box, answers, kind, timeout=timeout, default=default)
    if timeout > 1:
        box.wait((timeout - 1) * 1000 - 1)
        assert answers == []
        box.wait(1)
    assert answers == [answer]


@pytest.mark.parametrize("default, keys, answer", [
    (False, "ok", False), (False, "left ok", False), (False, "right ok", True), (False, "down ok", True),
    (True, "ok", True), (True, "left ok", True), (True, "right ok", False), (True, "right left ok", True)])
def test_a_question_lists_its_default_first_and_left_and_right_page_to_the_ends(box, default, keys, answer):
    answers = []
    question = open_message_box(box, answers, default=default)
    assert [row[1] for row in question["list"].list] == [default, not default]
    box.press(*keys.split())
    box.wait(0)
    assert answers == [answer]


def test_the_countdown_writes_the_type_and_the_seconds_left_into_the_title(box):
    answers = []
    question = open_message_box(box, answers, timeout=30)
    assert question.getTitle() == "Question (29)"
    box.call(question.setTitle, "The opener's")
    box.wait(1000)
    assert question.getTitle() == "Question (28)"
    box.press("down")  # the countdown ends for good, and with it the seconds in the title
    assert question.getTitle() == "Question"
    information = open_message_box(box, answers, "TYPE_INFO", timeout=5)
    assert information.getTitle() == "Information (4)"


@pytest.mark.parametrize("kind, key", [
    ("TYPE_YESNO", "up"), ("TYPE_YESNO", "down"), ("TYPE_YESNO", "left"), ("TYPE_YESNO", "right"),
    ("TYPE_INFO", "down")])
def test_moving_the_selection_stops_the_countdown_for_good(box, make_screen, kind, key):
    answers = []
    open_message_box(box, answers, kind, timeout=3)
    box.wait(1000)
    box.press(key)
    box.call(box.open(make_screen()).close)  # shown again
    box.wait(60_000)
    assert answers == []


@pytest.mark.parametrize("kind, default", [("TYPE_YESNO", False), ("TYPE_YESNO", True), ("TYPE_ERROR", True)])
@pytest.mark.parametrize("key, answer", [("green", True), ("red", False)])
def test_green_answers_true_and_red_false_whatever_is_selected(box, kind, default, key, answer):
    answers = []
    open_message_box(box, answers, kind, default=default)
    box.press(key)
    box.wait(0)
    assert answers == [answer]


def test_a_message_box_counts_down_only_while_it_is_on_top(box, make_screen):
    answers = []
    open_message_box(box, answers, timeout=4)  # the first of its three seconds is taken as it is shown
    box.wait(1000)
    cover = box.open(make_screen())
    box.wait(10_000)
    box.call(cover.close)
    box.wait(1999)
    assert answers == []
    box.wait(1)
    assert answers == [True]


def test_only_a_timer_that_is_held_fires_and_its_error_reaches_the_test(box):
    def armed():
        timer = box.load("enigma").eTimer()
        timer.callback.append(lambda: 1 / 0)
        timer.start(100, True)
        return timer

    armed()
    box.wait(100)
    held = armed()
    box.wait(99)
    with pytest.raises(ZeroDivisionError):
        box.wait(1)
    assert not held.isActive()


STEPS = """<wizard>
  <step id="first"><text value="one"/><code>self.log.append(1)</code></step>
  <step id="second"><text value="two"/><code async="yes">self.log.append(2)</code></step>
  <step id="third"><text value="three"/><code pos="after" async="yes">self.log.append(3)</code></step>
  <step id="end"><text value="four"/></step>
</wizard>"""


def test_a_wizard_numbers_its_steps_from_one_and_shows_a_step_each_time_it_is_on_top(box, make_screen):
    class Probe(box.load("Screens.WizardLanguage").WizardLanguage):
        skin = '<screen position="0,0" size="99,99"><widget name="text" position="0,0" size="99,99"/></screen>'
        xmlfile = str(box.write("/tmp/steps.xml", STEPS))
        log = []

        def markDone(self):
            self.log.append("done")

    def cover_and_uncover():
        box.call(box.open(make_screen()).close)

    wizard = box.open(Probe)
    assert [wizard.getStepWithID(id) for id in ("first", "end", "absent")] == [0, 3, 0]
    cover_and_uncover()
    assert (wizard.currStep, wizard["text"].getText(), Probe.log) == (1, "one", [1, 1])
    box.press("exit")
    assert box.screen.text == "Are you sure you want to exit this wizard?"
    assert Probe.log == [1, 1, 1]  # shown again at once
    box.press("down", "ok")  # no
    assert box.screen is wizard and Probe.log == [1, 1, 1, 1]

    box.press("ok")
    cover_and_uncover()
    assert (wizard.currStep, Probe.log) == (2, [1, 1, 1, 1, 2])  # waits, so the code is not run again
    box.call(wizard.afterAsyncCode)
    assert (wizard.currStep, wizard["text"].getText()) == (2, "two")
    cover_and_uncover()
    assert Probe.log[-2:] == [2, 2]

    box.call(wizard.afterAsyncCode)
    box.press("ok", "ok")
    assert (wizard.currStep, wizard["text"].getText(), Probe.log[-1]) == (3, "three", 3)
    wizard.currStep = wizard.getStepWithID("end")
    box.call(wizard.afterAsyncCode)
    assert (wizard.currStep, wizard["text"].getText()) == (4, "four")
    box.press("ok")
    assert Probe.log[-1] == "done" and type(box.screen).__name__ == "Home"


@pytest.fixture
def make_wizard(box):
    """A wizard class over `steps`; its log holds what the steps' code and markDone() did."""
    def make(steps):
        class Probe(box.load("Screens.WizardLanguage").WizardLanguage):
            skin = '<screen position="0,0" size="99,99"><widget name="text" position="0,0" size="99,99"/></screen>'
            xmlfile = str(box.write("/tmp/steps.xml", f"<wizard>{steps}</wizard>"))
            log = []

            def markDone(self):
                self.log.append("done")

        return Probe

    return make


def step(id, after="", waits=False, nextstep=None):
    """A step that logs its id as it is shown, and `after` as OK leaves it."""
    attributes = f' nextstep="{nextstep}"' if nextstep else ""
    code = f'<code>self.log.append("{id}")</code>'
    if after:
        code += f'<code pos="after" async="{"yes" if waits else "no"}">self.log.append("{after}")</code>'
    return f'<step id="{id}"{attributes}><text value="{id}"/>{code}</step>'


def resume_at_b(wizard):
    """What a module does when the code that the wizard waits for is over. Without a nextstep, this lands on "b"."""
    wizard.currStep = wizard.getStepWithID("b")
    wizard.afterAsyncCode()


@pytest.mark.parametrize("steps, keys, log, shown", [
    # "end" ends the wizard wherever it is, and the last step does when it names no nextstep
    (step("a", "left a") + step("end", "left end") + step("z"), ["ok", "ok"], ["a", "left a", "end", "done"], None),
    (step("a") + step("last", "left last"), ["ok", "ok"], ["a", "last", "done"], None),
    # nextstep names the step that follows, also after the last one, and wins over the step that code chose
    (step("a", nextstep="c") + step("b") + step("c"), ["ok"], ["a", "c"], "c"),
    (step("a") + step("last", nextstep="a"), ["ok", "ok"], ["a", "last", "a"], "a"),
    (step("a", "left a", True, "d") + step("b") + step("c") + step("d"), ["ok", resume_at_b],
     ["a", "left a", "d"], "d"),
], ids=["end", "last", "nextstep", "nextstep of the last", "nextstep after waiting"])
def test_how_a_wizard_moves_on_and_ends(box, make_wizard, steps, keys, log, shown):
    wizard = box.open(make_wizard(steps))
    for key in keys:
        box.call(key, wizard) if callable(key) else box.press(key)
    assert type(wizard).log == log
    assert (box.screen["text"].getText() if box.screen is wizard else None) == shown


def test_back_on_the_first_step_asks_shows_the_step_again_and_yes_marks_the_wizard_done(box, make_wizard):
    wizard = box.open(make_wizard(step("a", "left a") + step("b")))
    box.press("exit")
    assert box.screen.text == "Are you sure you want to exit this wizard?" and type(wizard).log == ["a", "a"]
    box.press("ok")  # yes
    assert type(wizard).log == ["a", "a", "a", "done"] and type(box.screen).__name__ == "Home"


def test_keys_still_reach_a_wizard_that_waits(box, make_wizard):
    wizard = box.open(make_wizard(step("a") + step("b", "left b", waits=True) + step("c")))
    box.press("ok", "ok", "ok")
    assert (wizard.currStep, type(wizard).log) == (2, ["a", "b", "left b", "left b"])  # OK runs the code again
    box.press("exit")
    assert (wizard.currStep, wizard["text"].getText(), type(wizard).log[-1]) == (1, "a", "a")
    box.call(wizard.afterAsyncCode)  # the code that was waited for ends, and moves nothing
    assert (wizard.currStep, wizard["text"].getText(), type(wizard).log[-1]) == (1, "a", "a")
    box.press("ok")
    assert (wizard.currStep, wizard["text"].getText()) == (2, "b")


@pytest.mark.parametrize("values, quits", [
    ((True, 3), True), ((False, 3), True), ((False,), True), ((None,), True), ((0,), True), ((), False)])
def test_a_first_run_wizard_that_closes_with_any_value_ends_the_main_loop(box, values, quits):
    folder = box.write(box.machine.PYTHON_ROOT / "Plugins/Extensions/Probe/__init__.py").parent
    box.write(folder / "plugin.py", f"""
from Plugins.Plugin import PluginDescriptor
from Screens.Screen import Screen

class Probe(Screen):
    skin = '<screen position="0,0" size="99,99"/>'

    def __init__(self, session):
        Screen.__init__(self, session)
        self.onShow.append(lambda: self.close(*{values!r}))

def Plugins(**kwargs):
    return [PluginDescriptor("Probe", PluginDescriptor.WHERE_WIZARD, fnc=(1, Probe))]
""")
    box.restart()
    box.wait(0)
    assert (box.shutdown, box.quit_values) == (("quit", values) if quits else (None, None))
    assert (type(box.screen).__name__ == "Home") != quits


def test_a_section_of_the_configuration_holds_only_settings(box):
    config = box.load("Components.config")
    section, places = config.ConfigSubsection(), config.ConfigSubList()
    for value in ([], 3, "text", None, {}):
        with pytest.raises(AssertionError):
            section.other = value
    places.append(config.ConfigText("Malaga"))
    section.places, section.ports = places, config.ConfigSubDict(HDMI=config.ConfigText())
    config.config.plugins.probe = section
    places.append(config.ConfigText())
    assert [node.key for node in (*places, section.ports["HDMI"])] == [
        "config.plugins.probe.places.0", "config.plugins.probe.places.1", "config.plugins.probe.ports.HDMI"]


def test_the_image_has_the_folders_that_the_host_lists_as_it_is_imported(box):
    assert sorted(os.listdir("/sys/class/net")) == ["eth0", "lo", "wlan0"]
    assert Path("/sys/class/net/wlan0/operstate").read_text() == "down\n"
    assert {disk: os.listdir(f"/sys/block/{disk}") for disk in os.listdir("/sys/block")} == {
        "sda": ["sda1"], "sdb": ["sdb1"]}
    box.machine.attach("/media/stick/", device="sdc1")
    assert Path("/sys/block/sdc/sdc1/partition").read_text() == "1\n"
    box.machine.detach("/media/stick/")
    assert not Path("/sys/block/sdc").exists()

    for folder, module in (("/etc/init.d", "Components.SystemInfo"), ("/sys/block", "Components.Harddisk"),
                           ("/sys/class/net", "Components.Network")):
        shutil.rmtree(folder)
        with pytest.raises(FileNotFoundError):
            importlib.reload(box.load(module))


def test_settings_are_read_and_assigned_as_the_host_does(box):
    truths = ["1", "enable", "on", "true", "yes", "TRUE", "Yes", "oN", " yes\t"]
    others = ["0", "false", "no", "off", "", "2"]
    with open("/etc/enigma2/settings", "a") as settings:
        for index, text in enumerate(truths + others):
            print(f"config.plugins.probe.flag{index}={text}", file=settings)
        print("config.plugins.probe.choice=absent", file=settings)
        print("config.plugins.probe.padded= b ", file=settings)
    box.restart()
    config = box.load("Components.config")
    section = config.ConfigSubsection()
    kinds = (config.ConfigYesNo, config.ConfigBoolean)
    for index, text in enumerate(truths + others):
        setattr(section, f"flag{index}", kinds[index % 2](default=text not in truths))
    choices = [("a", "A"), ("b", "B"), ("c", "C")]
    section.choice, section.padded = (config.ConfigSelection(choices, default="c") for _ in range(2))
    section.outside = config.ConfigSelection(choices, default="z")
    config.config.plugins.probe = section
    flags = [getattr(section, f"flag{index}").value for index in range(len(truths + others))]
    assert flags == [True] * len(truths) + [False] * len(others)

    # a saved value that is not among the choices loads the first; a default outside them is kept
    assert [node.value for node in (section.choice, section.padded, section.outside)] == ["a", "b", "z"]
    section.choice.value = "b"
    assert section.choice.value == "b"
    section.choice.value = "absent"
    assert (section.choice.value, section.choice.getText()) == ("c", "C")


TICKER = """
from Components.Converter.Converter import Converter
from Components.Converter.Poll import Poll
from receiver.mainloop import loop


class Ticker(Poll, Converter):
    polls = []
    text = ""

    def __init__(self, arguments):
        Converter.__init__(self, arguments)
        Poll.__init__(self)
        self.poll_interval, self.poll_enabled = 1000, True

    def poll(self):
        self.polls.append(loop.now)
        super().poll()
"""


def test_a_converter_polls_only_while_its_screen_is_shown(box, make_screen):
    box.write(box.machine.PYTHON_ROOT / "Components/Converter/Ticker.py", TICKER)
    widget = ('<widget source="session.CurrentService" render="Label" position="0,0" size="9,9">'
              '<convert type="Ticker"/></widget>')
    box.wait(500)
    box.open(make_screen(widget))
    polls = box.load("Components.Converter.Ticker").Ticker.polls
    assert polls == [500]  # it started suspended, so being shown polls at once
    box.wait(2_600)
    box.open(make_screen())
    box.wait(5_000)
    assert polls == [500, 1_500, 2_500]
    box.call(box.screen.close)
    box.wait(1_000)
    assert polls == [500, 1_500, 2_500, 8_100, 9_100]


def test_the_box_shows_a_processor_and_memory_of_its_own(box):
    box.restart(cores=4, memory=box.hardware.memory | {"MemTotal": 2_000_000, "MemFree": 1_500_000})
    cpuinfo = Path("/proc/cpuinfo").read_text()
    assert cpuinfo.count("processor\t:") == 4 and cpuinfo.endswith("Hardware\t: Simchip 7252\nRevision\t: 0000\n")
    assert "MemTotal:        2000000 kB\n" in Path("/proc/meminfo").read_text()
    memory = subprocess.run(["free"], check=True, capture_output=True, text=True).stdout.splitlines()[1].split()
    assert memory[:4] == ["Mem:", "2000000", str(2_000_000 - 1_500_000 - 18_432 - 190_272 - 12_160), "1500000"]

    box.write("/proc/stb/info/chipset", "7252")  # the other files of /proc are still the box's
    assert Path("/proc/cpuinfo").read_text() == cpuinfo


def install(box, package, events):
    """Installs with a package component whose events, each with its parameter and whether the command still ran, go
    to `events`."""
    component = box.load("Components.Opkg").OpkgComponent()
    component.addCallback(lambda event, param: events.append((event, param, component.isRunning())))
    component.startCmd(component.CMD_INSTALL, {"package": package})
    return component


def test_the_package_component_reports_the_error_lines_of_both_streams_while_the_command_runs(box):
    box.tool("opkg", r"""
echo "Downloading $2."
echo "An error occurred, return value: 255."
echo " * check_data_file_clashes: Package $2 wants to install file /usr/bin/a"
echo "Installing $2 (1.0) on root."
echo "Failed to download $2." >&2
printf 'Collected errors:\n * opkg_install_cmd: Cannot install package %s.\n' "$2" >&2
echo "opkg_download: ERROR: $2 is 0 bytes long" >&2
echo "wget: An error occurred"
exit 255""")

    events = []
    component = box.call(install, box, "a; echo Failed to download", events)
    box.wait(5000)
    error, done = component.EVENT_ERROR, (component.EVENT_DONE, None, False)
    assert [event for event in events if event[0] != component.EVENT_DOWNLOAD] == [
        (error, None, True), (component.EVENT_INSTALL, "a", True), (error, None, True), (error, None, True),
        (error, None, True),  # the argument is pasted into the command line
        done]


def test_a_command_started_while_one_runs_is_done_at_once_and_the_first_runs_on(box):
    events = []
    component = box.call(install, box, "chess", events)
    box.wait(100)
    box.call(component.startCmd, component.CMD_UPDATE)
    assert events == [(component.EVENT_DONE, None, True)]
    box.wait(5000)
    assert events[1:] == [(component.EVENT_INSTALL, "chess", True), (component.EVENT_DONE, None, False)]
    assert (box.machine.STATE / "opkg.log").read_text() == "install chess\n"  # the second was never run


def test_the_package_component_reads_both_streams_into_one_buffer_of_lines(box):
    box.tool("opkg", r"""
printf 'Downloading %s' "$2"
sleep 0.1
echo "Failed to download $2." >&2
sleep 0.1
echo
echo "Failed to download $2, again." >&2""")
    events = []
    component = box.call(install, box, "chess", events)
    box.wait(5000)
    assert [event for event in events if event[0] != component.EVENT_DOWNLOAD] == [
        (component.EVENT_ERROR, None, True),  # the first error line was glued to the unfinished output line
        (component.EVENT_DONE, None, False)]


def test_ending_a_command_that_does_not_run_reports_done_then_raises_and_orphans_what_its_handler_starts(box):
    events = []
    component = box.load("Components.Opkg").OpkgComponent()

    def handler(event, param):
        events.append((event, component.isRunning()))
        if len(events) == 1:
            component.startCmd(component.CMD_INSTALL, {"package": "chess"})

    component.addCallback(handler)
    with pytest.raises(ValueError):
        box.call(component.cmdFinished, -1)
    box.wait(5000)
    assert events == [(component.EVENT_DONE, False)]  # the install that the handler started never reports
    assert (box.machine.STATE / "opkg.log").read_text() == "install chess\n"


def test_stopping_a_command_and_ending_it_reports_it_done_once(box):
    events = []
    component = box.call(install, box, "chess", events)
    box.wait(500)  # it has told of the install, and runs on
    box.call(lambda: (component.stop(), component.cmdFinished(-1)))
    box.wait(5000)
    assert [event for event in events if event[0] == component.EVENT_DONE] == [(component.EVENT_DONE, None, False)]


@pytest.fixture
def notices(box):
    """What the disk manager announces while the GUI runs."""
    heard = []
    listeners = box.load("Components.Harddisk").harddiskmanager.on_partition_list_change
    listeners.append(lambda action, partition: heard.append((action, partition.mountpoint)))
    return heard


def test_the_disk_managers_listeners_are_a_list_that_calls_each_entry(box, notices):
    listeners = box.load("Components.Harddisk").harddiskmanager.on_partition_list_change
    listeners("add", box.hardware.partitions[-1])
    assert notices == [("add", "/media/usb/")]


@pytest.mark.parametrize("proc_mount_points, mountpoint", [(False, "/media/sdc1/"), (True, "/media/sdc1")])
def test_a_partition_mounted_before_its_hotplug_event_is_announced_at_its_mount_point(
        box, notices, proc_mount_points, mountpoint):
    box.hardware.proc_mount_points = proc_mount_points
    box.machine.attach("/media/sdc1/")
    manager = box.load("Components.Harddisk").harddiskmanager
    assert notices == [("add", mountpoint)]
    assert mountpoint in [partition.mountpoint for partition in manager.getMountedPartitions()]


def test_a_partition_mounted_after_its_hotplug_event_is_never_announced_and_stays_without_a_mount_point(
        box, notices):
    box.machine.attach("/media/sdc1/", mounted_late=True)
    box.wait(60_000)
    manager = box.load("Components.Harddisk").harddiskmanager
    assert notices == [] and os.path.ismount("/media/sdc1")
    assert [(partition.mountpoint, partition.device) for partition in manager.getMountedPartitions()][-1] == (
        None, "sdc1")
    box.machine.detach("/media/sdc1/")
    assert notices == [] and "sdc1" not in [partition.device for partition in manager.getMountedPartitions()]


def test_the_panel_shows_a_kernel_load_and_processes_of_the_box_not_of_this_machine(box):
    system = text_of(box, SYSTEM)
    assert system.startswith("Operating system:\nLinux version 4.4.35 (builder@simbox) ")
    assert "\nKernel Version: 4.4.35\n" in system and os.uname().release not in system
    assert re.search(r"\nUp time:\n  \d\d:\d\d:\d\d up 0 min,  0 users,  load average: 0.21, 0.15, 0.10$", system)

    processes = [row[0] for row in browse(box, PROCESSES)["listaproc"].list]
    assert processes[:2] == ["    1 root     init\n", f"{os.getpid():5} root     /usr/bin/enigma2\n"]
    assert not any(fact in "".join(processes) for fact in ("bwrap", "python", "receiver", "pytest", "/opt/"))


def test_the_terminal_shows_of_a_text_what_fits_its_box(box):
    class Probe(box.load("Screens.Screen").Screen):
        skin = """<screen position="0,0" size="400,300" title="Probe">
            <widget name="label" position="0,0" size="200,50" font="Regular;20" />
            <widget name="line" position="0,100" size="100,30" font="Regular;20" noWrap="1" />
            <widget name="rows" position="0,150" size="200,100" font="Regular;20" />
        </screen>"""

        def __init__(self, session):
            super().__init__(session)
            self["label"] = box.load("Components.Label").Label("one two three four five six seven eight nine ten")
            self["line"] = box.load("Components.Label").Label("a line too long for its box")
            self["rows"] = box.load("Components.ScrollLabel").ScrollLabel("\n".join(map(str, range(9))))

    box.open(Probe)
    assert box.text() == "== Probe ==\none two three four five six seven eight nine ten\na line too long for its box\n" + \
        "\n".join(map(str, range(4)))
    assert transcript.of(box.screen, as_shown=True) == "== Probe ==\none two three four\nfive six seven eight\n" + \
        "nine ten\na line too\n0\n1\n2\n3"
    box.call(box.screen["rows"].pageDown)
    assert transcript.of(box.screen, as_shown=True).endswith("a line too\n4\n5\n6\n7")
