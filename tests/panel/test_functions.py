"""The module's text functions and probes."""

import os
import platform

import pytest

from information_panel import MODULE, NO_INFO, broken
from receiver import ftp
from special_files import SPECIAL, in_child


@pytest.fixture
def panel(box):
    return box.load(MODULE)


def test_numbers_as_text(panel):
    for percent, filled in [(-5, 0), (0, 0), (1, 1), (40, 4), (45, 5), (45.5, 5), (91, 10), (250, 10)]:
        assert panel.ponPorcen(valor=percent) == f"|{'_' * filled}{'  ' * (10 - filled)}| {percent}%"
    for size, expected in [("512K", 0.5), (" 1.5G ", 1536), ("700M", 700), ("2T", 2 << 20), ("100", 0), ("10m", 0)]:
        assert repr(panel.normalizatam(cualo=size)) == repr(float(expected))
    for megahertz, channel in [(473.6, 21), (474.5, 21), (475.5, "NA"), (858, 69), (466, "NA"), (866, "NA")]:
        assert panel.devchfr(frecu=megahertz) == channel
    assert repr((panel.ajustafr(frecu=11.5), panel.ajustafr(12))) == "(11500.0, 12000)"
    assert panel.Humanizer(1536, mostrarbytes=True) == "1.50 Kb (1536 bytes)"
    assert panel.devStrTm(cadena="aXYcQd", inicio="XY", fin="Q") == "c"

    for function, wrong in [("ponPorcen", "45"), ("normalizatam", "1MK"), ("normalizatam", "1,5G"), ("devchfr", None)]:
        with pytest.raises((RuntimeError, TypeError, ValueError)):
            getattr(panel, function)(wrong)


def test_commands_are_split_like_a_shell_does_but_nothing_is_expanded(box, panel):
    box.tool("words", 'printf "[%s]" "$@"')
    for line, expected in [
        ("  words  a\tb  ", "[a][b]"),
        (r"""words 'a b' "c \" \\ \d" e\ f g'h'"i" '' '\'""", r'[a b][c " \ \d][e f][ghi][][\]'),
        ("words * $HOME ~ #a `id` a|b ; >c", "[*][$HOME][~][#a][`id`][a|b][;][>c]"),
        ("words ab | tr a x| tr b y", "[xy]"),
        ("yes | head -n 2", "y\ny"),
        (r"printf 'a\r\n\n'", "a\r"),
        (r"printf 'a\377b'", "a\ufffdb"),
        ("echo ñ", NO_INFO),
        ("false", NO_INFO),
    ]:
        assert panel.cargaosinfo(line) == expected
    assert panel.cargaosinfo(orden="echo 7", nulo=True) == ""

    for line in ("", "words 'a | b'", 'words "a', "words a\\", "words | | words"):
        with pytest.raises(ValueError):
            panel.cargaosinfo(line)


@pytest.mark.skipif(platform.machine().startswith("arm"), reason="under qemu, posix_spawn can't report a failed exec")
def test_a_missing_program_raises_and_leaves_nothing_running(box, panel):
    with pytest.raises(FileNotFoundError):
        panel.cargaosinfo("sleep 60 | absent")
    assert len(box.machine.processes()) == 1  # the internet


def test_memory_summary(box, panel):
    for meminfo, expected in [
        ("MemTotal: 1017600 kB\nMemFree: 254400 kB\n", "RAM Free: 248 Mb (25%) 993.75 Mb"),
        ("MemTotal: 8388608 kB\nMemFree: 1 kB\nMemFree: 5000000 kB", "RAM Free: 4 Gb (59%) 8.00 Gb"),
        ("MemTotal: 1024 kB\n", "RAM Free: 0 bytes (0%) 1.00 Mb"),
        ("MemTotal: 0 kB\n", ""),
        ("MemTotal: 10 kB\nMemFree: 1x kB\n", " err mem"),
        (f"MemTotal: {2**63 - 1} kB\n", " err mem"),
        ("MemTotal:", " err mem"),
    ]:
        box.write("/proc/meminfo", meminfo)
        assert panel.getMemoria() == expected


def test_temperatures(box, panel):
    paths = ("/proc/stb/sensors/temp0/value", "/proc/stb/fp/temp_sensor", "/proc/stb/fp/temp_sensor_avs",
             "/sys/class/thermal/thermal_zone0/temp")
    for readings, expected in [
        ((" 45 \n", "99", None, "47000\n"), "System: 45ºCCPU: 47.0ºC"),
        ((None, "38\n", "61\n", "47000"), "System: 38ºCProcessor: 61ºC"),
        (("-1", None, "0", "47000"), ""),
        (("45.5", None, "61", "47000"), ""),
        ((None, None, "", "52340"), "CPU: 52.3ºC"),
        ((None, None, None, "\udcff"), ""),
    ]:
        for path, reading in zip(paths, readings):
            written = box.write(path, reading or "")
            if reading is None:
                written.unlink()
        assert panel.getTemperatura() == expected


@pytest.mark.parametrize("special", SPECIAL)
def test_a_sensor_that_is_no_regular_file_counts_as_failed(box, panel, special):
    special(box.write("/proc/stb/sensors/temp0/value"))
    assert in_child(panel.getTemperatura) == "CPU: 47.2ºC"


def test_title_leaves_out_what_is_unknown(box, panel):
    box.write("/proc/meminfo", "junk MemTotal:")
    assert panel.getTitulo() == " 7.4.012 | CPU: 47.2ºC |  err mem"
    box.hardware.image_build = None
    box.write("/proc/meminfo")
    assert panel.getTitulo() == " CPU: 47.2ºC"
    os.unlink("/sys/class/thermal/thermal_zone0/temp")
    assert panel.getTitulo() == ""


def test_box_facts(box, panel):
    box.write("/proc/stb/info/chipset")
    box.write("/sys/firmware/devicetree/base/bolt/tag", "ABC\0\0\nmore")
    box.load("Components.SystemInfo").BoxInfo["feedsurl"] = "http://feeds.example/beta"
    box.load("Tools.MultiBoot").MultiBoot.getCurrentSlotAndBootCodes = lambda: ("2", "12")
    about = panel.about
    ending = "Frontprocessor version: 3\n\nDetected NIMs:\nTuner A: Simtuner (DVB-S2)\nTuner B: Simtuner (DVB-T2)\n"
    assert panel.getPliInfo() == (
        "Model: Simbox 4K (SIM7252)\nChipset: 7252s\nCPU: Simchip 7252 (1.7 GHz)\nCores: 2\nBootloader: ABC\n"
        "Selected Image:   Slot 2   (Mode 12)\nOE: 5.4\nDistro: quorvi\nVersion: 7.4\nBuild: 012 BETA\n"
        f"Skin: Simskin  (1280 x 720)\nKernel Version: {about.getKernelVersionString()}\nDrivers: 2024-01-31\n"
        f"GStreamer:  1.22.9\nPython version: {about.getPythonVersionString()}\nEnigma: 2024-02-10\n"
        f"Installed: 2024-02-17\nLast Upgrade: 2024-03-02\n{ending}")

    for build, dated in [("rk7132", False), ("RK7132", True)]:
        box.hardware.machine_build = build
        assert ("Installed: " in panel.getPliInfo()) == dated
    about.getCPUSpeedString = lambda: (1700, 1.7)
    assert panel.getPliInfo() == f"Model: Simbox 4K (RK7132)\nChipset: 7252s\n{ending}"
    panel.nimmanager.nimList = broken
    with pytest.raises(OSError):
        panel.getPliInfo()


def test_kernel_release(box, panel):
    box.tool("uname", "echo 4.4.35-1.0")
    assert panel.getKernelVersionString() == "4.4.35"
    os.unlink("/usr/bin/uname")
    assert panel.getKernelVersionString() == " "


def test_fetches_a_text_file_by_ftp(panel):
    separator = "-" * 34 + "x" + "-" * 34
    with ftp.serving({"/news.txt": "uno\n\naño\n", "/empty": ""}, "ana", "secret"):
        news = panel.devhtml(url="ftp.example", usuario="ana", pwd="secret", pcarpeta="/news.txt")
        assert news == f"uno\n\naño\n{separator}"
        assert panel.devhtml("ftp.example", "ana", "secret", "/empty") == separator
        for arguments in [("ana", "wrong", "/empty"), ("ana", "secret", "/absent"), ("ana", "secret"), ()]:
            assert panel.devhtml("ftp.example", *arguments) is None
    assert panel.devhtml("ftp.example", "ana", "secret", "/empty") is None
