"""The rows of the lists, and the Storage, Memory and Processes pages that are made of them."""

import pytest
from information_panel import (ABOUT, HARDWARE, MEMORY, MENU_PLUGIN, MODULE, NET, PROCESSES, RECORD, STORAGE, TUNING,
                               browse, pictures, prints, texts)

HEADING = "   total  used  free  shared  cache\n"


def test_sections(box):
    panel = box.load(MODULE)
    index, rows = answer = panel.cargalista(valor=RECORD, sigrabando=True)
    assert type(answer) is list and index == 0
    assert [pictures(row)[0] for row in rows] == [f"info{icon}" for icon in (99, 2, 6, 7, 11, 5, 3, 9, 4, 8, 10)]
    assert [panel.cargalista(page, True)[0] for page in (TUNING, ABOUT, 0, 99)] == [1, 10, -1, -1]

    panel.listamenu = [("Only", "Described", NET)]
    panel.carpetaimg = "/nowhere/"
    assert panel.cargalista(NET) == [0, [["Only", (0, 54, 14, 1000, 30, 0, panel.RT_HALIGN_LEFT, "Only")]]]


def test_geometry_in_full_hd(box):
    box.restart(full_hd=True)
    box.load(f"{MENU_PLUGIN}.plugin").fhd = lambda length, factor=1.5: round(length * factor)  # shows each factor
    panel = box.load(MODULE)
    row = panel.IniciaSelListEntryInfo(texto1="1", texto2="2", texto3="", texto4="4", texto5="5", imagen1=4,
                                       progreso=45.0, ruta="/key")
    assert (row[0], texts(row)) == ("/key", ["1", "2", "", "4", "5"])
    assert pictures(row) == ["HDlist4", "HDinfoprogreso0", "HDinfoprogreso2"]
    assert [entry[1:5] for entry in row[1:]] == [
        (102, 18, 1500, 50), (0, 60, 1116, 33), (0, 84, 324, 45), (739, 86, 477, 45), (0, 117, 1116, 38),
        (5, 1, 75, 75), (334, 92, 450, 20), (334, 92, 202, 20)]
    assert [entry[6] for entry in row[2:6]] == [panel.RT_HALIGN_CENTER, panel.RT_HALIGN_RIGHT, panel.RT_HALIGN_LEFT,
                                                panel.RT_HALIGN_CENTER]
    assert [entry[1:5] for entry in panel.IniciaSelListEntry("t", "i", 3)[1:]] == [(81, 21, 1000, 45), (2, 5, 72, 72)]
    assert panel.IniciaSelListEntryLista(texto1="")[1][1:5] == (5, 1, 1000, 33)
    lists = panel.IniciaSelList([]), panel.IniciaSelListInfo(list=[]), panel.IniciaSelListLista([], True)
    assert [(made.l.item_height, made.enableWrapAround) for made in lists] == [(80, False), (150, False), (44, True)]


def test_the_bar_changes_colour_as_it_fills(box):
    make = box.load(MODULE).IniciaSelListEntryInfo
    for percent, icon, bar in [(35, 1, 1), (35.5, 1, 2), (60, None, 2), (61, 1, 3), (80, 1, 3), (81, 1, 4), (9, 5, 4)]:
        assert pictures(make("t", imagen1=icon, progreso=percent))[-1] == f"infoprogreso{bar}"
    assert pictures(make("t", imagen1=5)) == ["list5"]
    assert pictures(make("t", imagen1=77, progreso=0)) == ["infoprogreso0", "infoprogreso1"]


def test_storage_main_road(box):
    partitions, Partition = box.hardware.partitions, box.machine.Partition
    box.machine.attach("/media/net/a\udcf1o", "External share", None, size=10_000 * 4096)
    box.write("/media/net/a\udcf1o/film", "x" * 7500 * 4096)
    partitions += [Partition("/media/gone", "Pulled", "sdd1"), Partition("/tmp", "Pulled", None),
                   Partition("/tmp", "Hard disk", None), object(), Partition("/proc", "", None)]

    rows = browse(box, STORAGE)["listainfo"].list
    assert [(row[0], texts(row)[0], pictures(row)[0]) for row in rows] == [
        ("//", "Internal flash - /", "list0"),
        ("/media/hdd///", "Hard disk - /media/hdd/", "list1"),
        ("/media/usb///", "USB Simstick - /media/usb/", "list2"),
        ("/media/net/a\udcf1o///", "External share - /media/net/a\ufffdo/", "list3"),
        ("/proc///", " - /proc/", "list3"),
    ]
    assert texts(rows[3])[1:] == ["Size 39.06 Mb", "Used 29.30 Mb", "9.77 Mb Frees", "75%"]
    assert texts(rows[4])[1:] == ["Size 0 bytes", "Used 0 bytes", "0 bytes Frees", "0%"]


@pytest.mark.parametrize("proc_mount_points", [False, True], ids=["folders", "as in proc"])
def test_a_mount_point_reads_as_a_folder_on_either_host(box, proc_mount_points):
    box.machine.attach("/media/net/", "Share", None)
    box.hardware.partitions.append(box.machine.Partition("/tmp/", "RAM", None))
    box.hardware.proc_mount_points = proc_mount_points
    rows = [(row[0], texts(row)[0], pictures(row)[0]) for row in browse(box, STORAGE)["listainfo"].list]
    expected = [
        ("//", "Internal flash - /", "list0"),
        ("/media/hdd///", "Hard disk - /media/hdd/", "list1"),
        ("/media/usb///", "USB Simstick - /media/usb/", "list2"),
        ("/media/net///", "Share - /media/net/", "list3"),
        ("/tmp///", "RAM - /tmp/", "list0"),
    ]
    assert rows == (expected[::-1] if proc_mount_points else expected)


def test_large_file_systems(box):
    box.machine.attach("/media/hdd2", "Archive", size=6 << 40)
    box.machine.attach("/media/net", "Server", None, size=20 << 40)  # even its blocks take more than 32 bits to count
    box.write("/media/net/film", "x" * (11 << 20))
    assert [texts(row) for row in browse(box, STORAGE)["listainfo"].list[-2:]] == [
        ["Archive - /media/hdd2/", "Size 6144.00 Gb", "Used 0 bytes", "6144.00 Gb Frees", "0%"],
        ["Server - /media/net/", "Size 20480.00 Gb", "Used 11.00 Mb", "20479.99 Gb Frees", "0%"],
    ]


def test_memory(box):
    def rows(table):
        prints(box, "free", table)
        return [(*texts(row), pictures(row)[0]) for row in browse(box, MEMORY)["listainfo"].list]

    table = "Mem: 4096 1024 2048 0 1024 9\n-/+ buffers/cache: 1 2\n\nSwap: 0 0 0\nHigh: 4096 0 4096\n"
    assert rows(HEADING + table) == [
        ("Ram memory - Cache: 1.00 Mb ", "Size 4.00 Mb", "Used 2.00 Mb", "Free 2.00 Mb", "50%", "list4"),
        ("Swap memory", "Size 0 bytes", "Used 0 bytes", "Free 0 bytes", "0%", "list3"),
        ("High", "Size 4.00 Mb", "Used 0 bytes", "Free 4.00 Mb", "0%", "list9"),
        ("Total memory", "Size 8.00 Mb", "Used 2.00 Mb", "Free 6.00 Mb", "25%", "list6"),
    ]
    hostile = f"Low: 1 1 1 0 x\nMem: 1 1\nMem: {2**63 - 1} 1 1\nMem: 1 {2**34} 1\n"
    assert rows(HEADING + hostile + "Total: 3 2 1") == [
        ("Total memory", "Size 3.00 Kb", "Used 2.00 Kb", "Free 1.00 Kb", "66%", "list6")]
    assert rows("") == []


def test_processes_and_kernel_messages_need_no_room_in_tmp(box):
    box.tool("ps", r"printf 'PID\n1 init\n\n2 a\377b'")
    box.machine.protect("/tmp")
    browser = browse(box, PROCESSES)
    keys = lambda: [row[0] for row in browser["listaproc"].list]
    assert keys() == ["1 init\n", "\n", "2 a\ufffdb"]

    box.press("blue")
    box.wait(15_000)
    assert browser.tarea == "dmesg" and keys()[0].endswith("Machine model: Simbox 4K\n")  # the second line
    box.press("ok")
    assert keys()[0] == "1 init\n"
    box.press("blue", "down")
    box.wait(2200)
    assert browser.tarea == ""


def test_other_pages_have_no_rows(box):
    browser = browse(box, MEMORY)
    browser.inicio = HARDWARE
    assert (browser.accionlista(), browser.accionlistaproc()) == (" ", " ")
    assert browser["listainfo"].list == browser["listaproc"].list == []
