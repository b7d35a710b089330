import shutil
from pathlib import Path

import pytest
from firmware_kit import BACKUP, LOG, MODEL, SETTINGS, answer_the_question, names, plugin, restore, top

LANGUAGE = b"config.osd.language=en_GB"
RECORD = "-> USB[/media/usb/]\n-> PATH[/simbox/update/]\n"


def open_wizard(box):
    return box.open(plugin(box).FirstUpdate)


def test_the_settings_are_fitted_to_the_new_image(box):
    for skin, description in (("Own", "By QUORVI \udcff"), ("Foreign", "By someone"), ("display/Lcd", "")):
        box.write(f"/usr/share/enigma2/{skin}/skin.xml")
        box.write(f"/usr/share/enigma2/{skin}/skin.info", description)
    box.write("/usr/share/enigma2/Gone/skin.info", "quorvi")
    keep = b"config.misc.vyxnewfirms_skin_default=False\n"
    primary, dropped = b"config.skin.primary_skin=%s/skin.xml\n", b"# # config.skin.old_primary_skin=%s/skin.xml\n"
    display = b"config.skin.display_skin=Lcd/skin.xml\n"
    cases = {
        primary % b"Own": dropped % b"Own" + LANGUAGE,
        keep + primary % b"Own": b"# " + keep + primary % b"Own" + LANGUAGE,
        keep + primary % b"Foreign": b"# " + keep + dropped % b"Foreign" + LANGUAGE,
        keep + primary % b"Gone": b"# " + keep + dropped % b"Gone" + LANGUAGE,
        display: display + LANGUAGE,
        b"config.skin.display_skin=a.xml": b"# config.skin.old_display_skin=a.xml\n" + LANGUAGE,
        b"config.osd.language=es_ES\na=\xff\0\n": LANGUAGE + b"\na=\xff\0\n",
        b"": LANGUAGE,
    }
    wizard = open_wizard(box)
    SETTINGS.chmod(0o600)
    for before, after in cases.items():
        SETTINGS.write_bytes(before)
        wizard.ajustasettings()
        assert (SETTINGS.read_bytes(), SETTINGS.stat().st_mode & 0o777) == (after, 0o600)


def test_a_full_flash_leaves_the_settings_whole(box):
    wizard = open_wizard(box)
    box.machine.mount(SETTINGS.parent, 8192)
    SETTINGS.write_text("a" * 8000)
    wizard.replace_in_file(str(SETTINGS), "a", "bb")
    assert SETTINGS.read_text() == "a" * 8000 and names(SETTINGS.parent) == ["settings"]


def test_the_copy_of_the_settings_does_not_take_the_room_for_their_edit(box):
    wizard = open_wizard(box)
    box.machine.mount(SETTINGS.parent, 8192)
    SETTINGS.write_text("config.misc.firstrun=True\n")
    box.call(wizard.cancelar)
    assert SETTINGS.read_bytes() == b"config.misc.firstrun=False\n" + LANGUAGE


@pytest.mark.parametrize("before, answer, after", [
    ("true", False, "false"), ("True", False, "False"), ("false", True, "true"), ("False", True, "True")])
def test_the_answer_about_the_wizards_is_written_in_the_files_own_spelling(box, before, answer, after):
    box.write(LOG)
    box.write(SETTINGS, f"config.misc.firstrun={before}\n")
    box.call(open_wizard(box).cancelar, answer)
    assert SETTINGS.read_text().startswith(f"config.misc.firstrun={after}\n")
    assert Path(f"{SETTINGS}.back").read_text() == f"config.misc.firstrun={before}\n"
    assert f"->WIZARD {'ENABLED' if answer else 'DISABLED'}\n" in LOG.read_text()


def test_the_siblings_catch_up_with_the_restored_skin_settings(box):
    lines = ["config.plugins.vyxMetrixQN.skinColour= red=dark ", "#config.plugins.vyxMetrixQN.skinColour=comment",
             "config.plugins.vyxMetrixQN.skinColour", "config.plugins.absent.skin=1", "config.plugins.vyxMetrixQN=skin",
             "config.plugins.skin(__import__('os').system('reboot'))=1"]
    restore(box, {"etc/enigma2/settings": "\n".join(lines)})
    assert (top(box), box.screen.arguments) == ("QuorviPlug", ())
    box.press("exit")
    assert box.load("Plugins.Extensions.vyxMetrixQN.plugin").updates == ["red=dark"]
    assert box.load("Plugins.Extensions.tarvoMenu.zelPlugins.pelmora.seletequiv").updates == 1
    assert not hasattr(plugin(box).config.plugins.vyxMetrixQN, "value")
    box.wait(1000)
    assert box.screen.text.endswith("after restart.You want to run the installation wizards?") and not box.shutdown


@pytest.mark.parametrize("before, after, items", [
    (["force", "force.update", "quorviforce"], ["noforce", "noforce.update"],
     ["NOFORCE RESTORED", "FORCE RENAMED TO NOFORCE"]),
    (["force"], ["noforce"], ["FORCE RENAMED TO NOFORCE"]),
    (["force.update", "quorviforce"], ["noforce.update", "quorviforce"], ["FORCE RENAMED TO NOFORCE"]),
    (["quorviforce"], ["quorviforce"], []),
])
def test_the_markers_are_disarmed(box, before, after, items):
    box.write(LOG, RECORD)
    for name in before:
        box.write(MODEL / name)
    box.call(open_wizard(box).terminar)
    assert names(MODEL) == after
    assert "\n-> ".join([f"USB PATH[{MODEL}/]", *items]) + "\n **** END - REBOOT ****\n\n" in LOG.read_text()


def test_a_marker_that_stays_is_named_on_screen_before_the_reboot_and_not_logged_as_disarmed(box):
    box.write(LOG, RECORD)
    box.write(MODEL / "force")
    box.machine.protect("/media/usb")
    box.call(open_wizard(box).terminar)
    assert "NOFORCE" not in LOG.read_text() and "->ERROR [" in LOG.read_text()
    assert (top(box), box.screen.type, box.shutdown) == ("MessageBox", box.screen.TYPE_WARNING, None)
    assert box.screen.text.startswith(f"The stick that holds {MODEL}/ is still armed, and it can't be disarmed.")
    box.press("ok")
    assert box.shutdown == "reboot"


@pytest.mark.parametrize("log", [b"", b"USB[" + b"\xff" * 100_000, b"USB[/etc/hosts\0]PATH["],
                         ids=["empty", "cut", "zero byte"])
def test_a_damaged_log_leads_to_no_other_file(box, log):
    box.write(LOG, log)
    box.call(open_wizard(box).terminar)
    assert box.shutdown == "reboot" and Path("/etc/hosts").exists() and b"NOFORCE" not in LOG.read_bytes()


def remove_the_siblings(box):
    for name in ("QuorviPlug", "vyxMetrixQN"):
        vars(box.load(f"Plugins.Extensions.{name}.plugin")).clear()


@pytest.mark.parametrize("mishap", [
    lambda box: SETTINGS.unlink(), remove_the_siblings, lambda box: shutil.rmtree(BACKUP)])
def test_whatever_is_missing_the_stick_is_disarmed_and_the_receiver_reboots(box, mishap):
    box.write(LOG, RECORD)
    box.write(MODEL / "force")
    restore(box, {"etc/plugins": ""})
    mishap(box)
    answer_the_question(box, "yes")  # to the extra plugins
    if top(box) == "QuorviPlug":
        box.press("exit")
    box.wait(31_000)
    assert box.shutdown == "reboot" and names(MODEL) == ["noforce"]
    assert not BACKUP.exists() or "\n->ERROR [" in LOG.read_text()
