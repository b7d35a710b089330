"""The modules are only as well tested as the simulator is strict."""

import importlib
import os
import shutil
from pathlib import Path

import pytest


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
    box.press("down", "ok")  # no
    assert box.screen is wizard and Probe.log == [1, 1, 1]

    box.press("ok")
    cover_and_uncover()
    assert (wizard.currStep, Probe.log) == (2, [1, 1, 1, 2])  # waits, so the code is not run again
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


@pytest.mark.parametrize("values, quits", [((True, 3), True), ((False, 3), False), ((), False)])
def test_a_first_run_wizard_that_closes_with_a_true_value_ends_the_main_loop(box, values, quits):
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
