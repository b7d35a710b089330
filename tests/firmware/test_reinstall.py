import shutil

import pytest
from firmware_kit import LOG, restore

EXTRA_PLUGINS = "Do you want to Install Quorvi Extra Plugins?"


def offer(box, *packages):
    return restore(box, {"etc/plugins": "".join(f"{name}\n" for name in packages)})


def installation_log():
    return LOG.read_text().partition(" **** INSTALLING PLUGINS ****\n")[2].splitlines()


def asked_once(box):
    return [getattr(screen, "text", None) for screen in box.session.screens] == [None, EXTRA_PLUGINS]


@pytest.mark.parametrize("forced", [False, True])
def test_only_whole_valid_names_that_are_missing_are_offered(box, forced):
    box.write("/var/lib/opkg/installed", "enigma2-plugin-extensions-openvpn - 1\nrclone - 1\nlibstdc++6-dev - 1\n")
    if forced:
        box.write("/etc/forzar-quorvi.info")
    lines = ["openvpn", "rclone", "libstdc++6", "enigma2-plugin-drivers-dvb-usb-tbs", "a;reboot", "$(reboot)", "a b",
             "--force-depends", "", "\udcff", "enigma2-plugin-drivers-dvb-usb-turbo", "cut-sho"]
    wizard = restore(box, {"etc/plugins": "\n".join(lines).encode(errors="surrogateescape")})
    expected = ["openvpn", *["rclone"] * forced, "libstdc++6", "drivers-dvb-usb-turbo"]
    assert [label for label, *_ in wizard.list.getSelectionsList()] == expected


def test_with_nothing_to_offer_or_nothing_chosen_the_questions_follow(box):
    wizard = offer(box, "enigma2")
    assert asked_once(box) and wizard["text"].getText().endswith("\n\nCompleted. Sytem will be restarted.")

    wizard = offer(box, "a", "b")
    box.press("down", "ok", "red")
    assert wizard.list.getSelectionsList() == [("b", "b", 1)]
    box.press("exit", "up", "ok", "green")
    box.call(wizard.ipkgCallback, wizard.ipkg.EVENT_DONE)
    assert asked_once(box) and installation_log() == []


def errors_on_the_error_stream_only(box, component):
    """As opkg does: a package that can't be found or installed ends with EVENT_DONE alone."""


def errors_on_the_output_too(box, component):
    """Two error lines on the output for a package that fails, so the component reports them while it runs."""
    shutil.copy("/usr/bin/opkg", "/usr/bin/opkg-feed")
    box.tool("opkg", 'case "$*" in *broken*) echo "An error occurred, return value: 255."; echo "An error occurred";;'
                     ' esac; exec opkg-feed "$@"')


def end_with_the_first_error(box, component):
    """As on the images whose package component reports one event for each command."""
    errors_on_the_output_too(box, component)
    report = component._report

    def report_and_end(event, line):
        if event == component.EVENT_ERROR:
            component.stop()
        report(event, line)

    component._report = report_and_end


@pytest.mark.parametrize("adapt", [errors_on_the_error_stream_only, errors_on_the_output_too, end_with_the_first_error])
def test_each_package_is_tried_once_and_each_that_is_not_installed_is_listed(box, adapt):
    wizard = offer(box, "broken-a", "b", "enigma2-plugin-broken-c")
    adapt(box, wizard.ipkg)
    box.press("green", "green", "red")
    box.wait(1400)
    assert (wizard["process"].getText(), wizard["percent"].getText()) == ("Installing b", "66%")
    box.wait(5000)
    for late in (wizard.ipkg.EVENT_ERROR, wizard.ipkg.EVENT_DONE):
        box.call(wizard.ipkgCallback, late)

    commands = (box.machine.STATE / "opkg.log").read_text().splitlines()
    assert [command for command in commands if command != "list-installed"][-4:] == [
        "update", *(f"install --force-overwrite {name}" for name in ("broken-a", "b", "enigma2-plugin-broken-c"))]
    assert wizard["errors"].list == ["ERROR installing broken-a", "ERROR installing broken-c"]
    assert asked_once(box) and installation_log() == [
        " Installing broken-a", " ERROR Installing broken-a", " Installing b",
        " Installing enigma2-plugin-broken-c", " ERROR Installing enigma2-plugin-broken-c",
        " **** PLUGINS INSTALLED ****"]


def test_exit_gives_up_a_package_but_neither_the_index_nor_the_last(box):
    offer(box, "a", "b")
    box.press("green", "exit")
    box.wait(600)
    box.press("exit", "exit")
    box.wait(5000)
    assert installation_log() == [
        " Installing a", " ERROR Installing a", " Installing b", " **** PLUGINS INSTALLED ****"]


def test_without_an_index_nothing_is_installed(box):
    offer(box, "a")
    box.tool("opkg", 'echo "Failed to download the package index."')
    box.press("green")
    box.wait(5000)
    assert asked_once(box) and installation_log() == [" OPKG UPDATE ERROR"]


def test_offline_the_index_fails_unseen_and_each_package_is_listed_as_it_fails(box):
    wizard = offer(box, "a")
    box.internet.set_online(False)
    box.press("green")
    box.wait(5000)
    assert wizard["errors"].list == ["ERROR installing a"]
    assert asked_once(box) and installation_log() == [
        " Installing a", " ERROR Installing a", " **** PLUGINS INSTALLED ****"]
