import shutil

import pytest

MODULE = "Plugins.Extensions.QuorviPlug.QuorviPlugWizard"


def top(box):
    return type(box.screen).__name__


@pytest.mark.parametrize("online", [True, False], ids=["update succeeds", "update failed"])
def test_main_road_through_the_update_and_the_installer_to_the_end(box, online):
    box.internet.set_online(online)
    box.choose("Plugin-install wizard")
    wizard = box.screen
    assert (wizard.title, wizard.skinName) == ("Welcome...", "StartWizard")
    assert (wizard.showSteps, wizard.showStepSlider) == (False, False)

    box.press("ok", "ok", "exit", "red")
    assert "Please wait while we update the opkg database..." in box.text()
    box.wait(1000)
    assert (box.machine.STATE / "opkg.log").read_text() == "update\n"
    assert (top(box), box.screen.arguments) == ("QuorviPlug", (True,))

    box.press("exit")
    assert box.screen is wizard and wizard.steps[wizard.currStep - 1].id == "end"
    assert "The wizard has finished" in box.text()
    assert (box.machine.STATE / "opkg.log").read_text() == "update\n"
    box.press("ok")
    assert top(box) == "Home"


def test_keys_while_it_waits_refresh_the_index_once_and_open_the_installer_once(box):
    sibling, opened = box.load("Plugins.Extensions.QuorviPlug.plugin"), []

    class Installer(sibling.QuorviPlug):
        def __init__(self, session, *arguments):
            opened.append(arguments)
            super().__init__(session, *arguments)

    sibling.QuorviPlug = Installer
    box.choose("Plugin-install wizard")
    wizard = box.screen
    box.press("ok", "ok")
    while top(box) != "Installer":
        box.press("ok", "exit", "ok", "red", "green")
        box.wait(100)
    box.press("exit")
    assert box.screen is wizard and wizard.steps[wizard.currStep - 1].id == "end"
    assert (box.machine.STATE / "opkg.log").read_text() == "update\n" and opened == [(True,)]


def test_only_the_done_event_closes_the_status_screen(box):
    updater = box.open(box.load(MODULE).InstallopkgUpdater, info="wait")
    for event in (None, updater.ipkg.EVENT_ERROR, updater.ipkg.EVENT_DOWNLOAD):
        box.call(updater.ipkgCallback, event=event, param="line")
        assert box.screen is updater
    box.call(updater.ipkgCallback, updater.ipkg.EVENT_DONE)
    assert top(box) == "Home"


def test_speaks_the_siblings_language_and_goes_back_like_any_wizard(box):
    box.restart(language="es_ES")
    wizard = box.open(box.load(MODULE).QuorviPlugWizard, interface="eth0")
    assert wizard.title == "Bienvenido..."
    box.press("exit")
    assert box.screen.text == "¿Está seguro de que desea salir de este asistente?"
    box.press("ok")
    assert top(box) == "Home"


def test_does_not_load_without_the_siblings_translation(box):
    package = box.machine.PYTHON_ROOT / "Plugins/Extensions/QuorviPlug"
    box.write(package / "__init__.py")
    shutil.rmtree(package / "__pycache__")
    box.restart()
    with pytest.raises(ImportError):
        box.load(MODULE)
