"""What the tests of the information panel share."""

import shutil
import sys

MENU_PLUGIN = "Plugins.Extensions.tarvoMenu"
MODULE = f"{MENU_PLUGIN}.zelPlugins.InfoKro.plugin"
RECORD, TUNING, HARDWARE, SYSTEM, NET, STORAGE, MEMORY, PROCESSES, DISPLAY, ABOUT, EMULATION = range(1, 12)
NO_INFO = "No info avaiable"
NOW = 1_700_000_400  # 22:20 in the sandbox


def browse(box, page, **options):
    return box.open(box.load(MODULE).infoKroTexto, inicio=page, **options)


def page_text(browser):
    return browser["textoinfo"].getText()


def text_of(box, page, **options):
    return page_text(browse(box, page, **options))


def refreshes(browser):
    return browser.TimerActualizar.isActive()


def top(box):
    return type(box.screen).__name__


def key_labels(browser):
    """From red to blue; None for a hidden key."""
    labels = [browser[f"key_{colour}"] for colour in ("red", "green", "yellow", "blue")]
    return tuple(label.getText() if label.visible else None for label in labels)


def texts(row):
    return [entry[7] for entry in row[1:] if entry[0] == 0]


def pictures(row):
    return [entry[5].path.rpartition("/")[2].removesuffix("-fs8.png") for entry in row[1:] if entry[0] != 0]


def record(box, name="News", begin=NOW - 600, end=NOW + 1200, **attributes):
    """Starts to record the channel that is playing, and stops the panel's clock at NOW."""
    box.load(MODULE).time = lambda: NOW
    navigation = box.session.nav
    channel = box.load("ServiceReference").ServiceReference(navigation.getCurrentlyPlayingServiceReference())
    timer = box.load("RecordTimer").RecordTimerEntry(channel, begin, end, name)
    navigation.RecordTimer.record(timer)
    vars(timer).update(attributes)
    return timer


def prints(box, tool, output):
    """Makes one of the receiver's programs print `output`."""
    box.tool(tool, f"/opt/tools/cat {box.write(f'/tmp/{tool}.output', output)}")


def uninstall(box, *modules):
    """Removes modules or packages from the receiver."""
    for module in modules:
        path = box.machine.PYTHON_ROOT / module.replace(".", "/")
        shutil.rmtree(path) if path.is_dir() else path.with_suffix(".py").unlink()
        for loaded in [name for name in sys.modules if f"{name}.".startswith(f"{module}.")]:
            del sys.modules[loaded]


def broken(*_arguments, **_keywords):
    raise OSError("out of order")
