"""The receiver below its GUI: flash, storage devices, network interface and processes."""

import contextlib
import ctypes
import functools
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import time
from pathlib import Path

from .hardware import Partition, hardware

PYTHON_ROOT = Path("/usr/lib/enigma2/python")
STATE = Path("/run/receiver")  # survives a flash; the stand-in tools leave their traces here
ADDRESS, GATEWAY = "192.168.1.20", "192.168.1.1"
GUI = "/usr/bin/enigma2"  # the program that the receiver's process list shows for this interpreter

_TOOLS = Path("/opt/tools")
_KERNEL_PROC = Path("/run/proc")
_BLOCK, _NET = Path("/sys/block"), Path("/sys/class/net")
_BOARD = Path("/run/board")  # the box's own files of /proc, each bound over the machine's
_NOTHING = Path("/run/nothing")  # an empty folder, bound over a process of /proc that the receiver doesn't have
_LAYERS = ("/opt/quorvi/simulator/root", "/opt/build/simulator/root", "/opt/build/image")
_NOT_BUSYBOX = ("wget", "netstat")  # Debian's BusyBox has no "netstat -p", and its "wget -T" crashes
_RDONLY, _NOSUID_NODEV, _REMOUNT, _BIND, _RECURSIVE, _DETACH = 1, 6, 32, 4096, 16384, 2
_PR_SET_NAME = 15

_libc = ctypes.CDLL(None, use_errno=True)
_applets = []
_permanent = set()  # what the sandbox itself is made of
_unannounced = {}  # the partitions that the GUI lists with no mount point, by the folder where they are mounted


def _call(function, *arguments):
    if function(*(os.fsencode(a) if isinstance(a, (str, Path)) else a for a in arguments)) != 0:
        raise OSError(ctypes.get_errno(), os.strerror(ctypes.get_errno()), str(arguments))


def _busybox(*arguments):
    return subprocess.run([_TOOLS / "busybox", *arguments], check=True, text=True, stdout=subprocess.PIPE).stdout


def _mount_points():
    """As the kernel writes them: a blank, a tab, a line feed and a backslash as octal escapes such as "\\012"."""
    lines = (_KERNEL_PROC / "self/mounts").read_bytes().splitlines()
    unescape = functools.partial(re.compile(rb"\\([0-7]{3})").sub, lambda found: bytes([int(found[1], 8)]))
    return [os.fsdecode(unescape(line.split()[1])) for line in lines]


def assemble():
    """Done once in a sandbox's life."""
    _KERNEL_PROC.mkdir()
    _NOTHING.mkdir()
    _call(_libc.mount, "/proc", _KERNEL_PROC, None, _BIND | _RECURSIVE, None)
    _permanent.update(_mount_points(), ["/bin", "/sbin", "/lib", "/lib64"])
    _applets.extend(_busybox("--list").split())

    socket.sethostname(hardware.box_type)
    for command in ("link set lo up", "link add eth0 type veth", "link set veth0 up", "link set eth0 up",
                    f"address add {ADDRESS}/24 broadcast + dev eth0", f"route add default via {GATEWAY}",
                    f"address add {GATEWAY}/32 dev lo"):
        _busybox("ip", *command.split())


def _erase(folder, spared):
    for entry in list(os.scandir(folder)):
        if entry.path in spared:
            continue
        if any(path.startswith(entry.path + "/") for path in spared):
            _erase(entry.path, spared)
        elif entry.is_dir(follow_symlinks=False):
            shutil.rmtree(entry.path)
        else:
            os.unlink(entry.path)


def _unmount_all_but(prefix):
    points = _mount_points()
    if points.count("/proc") > 1:
        _call(_libc.umount2, "/proc", _DETACH)
    for point in reversed(points):
        if point not in _permanent and not (prefix and point.startswith(prefix)) and not _gone_with_its_process(point):
            _call(_libc.umount2, point, _DETACH)


def _gone_with_its_process(point):
    """A cover in /proc of a process that has ended, which the kernel drops by itself, though maybe a moment later."""
    parts = Path(point).parts  # "/", "proc", the process id, ...
    return len(parts) > 2 and parts[1] == "proc" and parts[2].isdigit() and not (_KERNEL_PROC / parts[2]).exists()


def flash():
    """Writes a fresh image, with the built modules installed. What is under /media stays."""
    _unmount_all_but("/media/")
    _erase("/", _permanent | {"/media"})
    for layer in _LAYERS:
        shutil.copytree(layer, "/", dirs_exist_ok=True, symlinks=True, copy_function=shutil.copy)
    for folder in ("/tmp", "/media", "/sys", "/etc/init.d", "/home/root/logs", "/var/log"):
        os.makedirs(folder, exist_ok=True)
    os.symlink("media/hdd", "/hdd")
    os.symlink("bin", "/usr/sbin")

    stand_ins = set(os.listdir("/usr/bin"))
    for tool in set(_applets) - stand_ins:
        os.symlink(_TOOLS / (tool if tool in _NOT_BUSYBOX else "busybox"), f"/usr/bin/{tool}")


def unbox():
    """Back to a new receiver, with an empty disk and an empty stick."""
    hardware.__init__()
    _unannounced.clear()
    _unmount_all_but(None)
    for folder in ("/media", STATE):
        shutil.rmtree(folder, ignore_errors=True)
    STATE.mkdir()
    flash()
    hardware.partitions.append(Partition("/", "Internal flash", None))
    attach("/media/hdd/", "Hard disk", "sda1", size=500 << 30)
    attach("/media/usb/", "Simstick", "sdb1", size=4 << 30)


def describe_devices():
    """Shows the disks and network adapters of `hardware` under /sys, as the kernel would. A GUI that starts learns
    the mount point of every partition, also of one whose mount came late."""
    for mountpoint, partition in _unannounced.values():
        partition.mountpoint = mountpoint
    _unannounced.clear()
    for folder in (_BLOCK, _NET):
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
    for partition in hardware.partitions:
        _show_partition(partition.device)
    states = {name: "up" if facts.get("up") else "down" for name, facts in hardware.adapters.items()}
    for name, state in ({"lo": "unknown"} | states).items():
        (_NET / name).mkdir()
        (_NET / name / "operstate").write_text(state + "\n")


def _show_partition(device):
    if device and (parts := re.fullmatch(r"(.+?)p?(\d+)", device)):
        folder = _BLOCK / parts[1] / device
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "partition").write_text(parts[2] + "\n")


def _hide_partition(device):
    for folder in _BLOCK.glob(f"*/{device}") if device else ():
        shutil.rmtree(folder)
        if not any(entry.is_dir() for entry in folder.parent.iterdir()):
            shutil.rmtree(folder.parent)


def clear_ram_disk():
    _erase("/tmp", ())


def mount(folder, size):
    """An empty file system that really fills up at `size` bytes."""
    os.makedirs(folder, exist_ok=True)
    _call(_libc.mount, "tmpfs", folder, "tmpfs", 0, f"size={size}")


def attach(mountpoint, description="USB stick", device="sdc1", size=64 << 20, contents=None, read_only=False,
           mounted_late=False, before_notice=None):
    """Plugs in a storage device; with no `device`, a network share. It holds a copy of the folder `contents`, if
    given, by the time the GUI hears of it, and is write-protected by then if `read_only`. `before_notice`, if given,
    is called just before the GUI hears of it. One `mounted_late`, whose mount came after the hotplug event, is never
    announced, and the GUI lists it with no mount point, though its files are there."""
    mount(mountpoint, size)
    if contents:
        shutil.copytree(contents, mountpoint, dirs_exist_ok=True)
    if read_only:
        protect(mountpoint)
    if before_notice:
        before_notice()
    partition = Partition(None if mounted_late else mountpoint, description, device)
    hardware.partitions.append(partition)
    _show_partition(device)
    if mounted_late:
        _unannounced[Path(mountpoint)] = (mountpoint, partition)
    else:
        _announce("add", partition)


def detach(mountpoint):
    """Pulls out a storage device, whatever is open on it."""
    _call(_libc.umount2, mountpoint, _DETACH)
    os.rmdir(mountpoint)
    if unannounced := _unannounced.pop(Path(mountpoint), None):
        hardware.partitions.remove(unannounced[1])
        _hide_partition(unannounced[1].device)
    for partition in [p for p in hardware.partitions if p.mountpoint and Path(p.mountpoint) == Path(mountpoint)]:
        hardware.partitions.remove(partition)
        _hide_partition(partition.device)
        _announce("remove", partition)


def _announce(action, partition):
    """While the GUI runs, its disk manager tells its listeners, as a real host's hotplug does; a receiver that is off
    tells no one."""
    disks = sys.modules.get("Components.Harddisk")
    if disks is not None and hasattr(disks, "announce"):
        disks.announce(action, partition)


def resize(mountpoint, size):
    _call(_libc.mount, None, mountpoint, None, _REMOUNT, f"size={size}")


def protect(path):
    """Makes a file or a folder read-only, even for root."""
    if not os.path.ismount(path):
        _call(_libc.mount, path, path, None, _BIND, None)
    _call(_libc.mount, None, path, None, _REMOUNT | _BIND | _RDONLY | _NOSUID_NODEV, None)


def describe_board():
    """Shows the processor, the memory, the kernel, the load and the processes of `hardware` in /proc, where the kernel
    shows those of this machine."""
    processor = (f"processor\t: {core}\nmodel name\t: ARMv7 Processor rev 3 (v7l)\n"
                 "Features\t: half thumb fastmult vfp edsp neon vfpv3 tls vfpv4 idiva idivt lpae\n"
                 "CPU architecture: 7\nCPU revision\t: 3\n\n"
                 for core in range(hardware.cores))
    files = {
        "cpuinfo": "".join(processor) + f"Hardware\t: {hardware.processor}\nRevision\t: 0000\n",
        "meminfo": "".join(f"{name + ':':<16}{amount:>8} kB\n" for name, amount in hardware.memory.items()),
        "version": f"Linux version {hardware.kernel} {hardware.kernel_build}\n",
        "loadavg": " ".join(f"{load:.2f}" for load in hardware.load) + " 1/60 300\n",
    }
    _BOARD.mkdir(exist_ok=True)
    for name, text in files.items():
        (_BOARD / name).write_text(text)
    (_BOARD / "started").touch()  # the box's uptime counts from here
    covers = {f"/proc/{name}": _BOARD / name for name in files} | _describe_processes()
    bound = _mount_points()
    for inside, outside in covers.items():
        if inside not in bound:
            _call(_libc.mount, outside, inside, None, _BIND, None)


def _describe_processes():
    """Makes the sandbox's first process the receiver's init, and this one its GUI; their children run the receiver's
    own programs and show as they are. Returns the files that cover those of /proc, by path."""
    init = _BOARD / "init"
    init.mkdir(exist_ok=True)
    for name in ("stat", "status"):
        text = (_KERNEL_PROC / "1" / name).read_text()
        (init / name).write_text(text.replace("(bwrap)", "(init)", 1).replace("\tbwrap\n", "\tinit\n", 1))
    (init / "cmdline").write_bytes(b"init\0")
    (init / "comm").write_text("init\n")
    (_BOARD / "gui_cmdline").write_bytes(GUI.encode() + b"\0")
    _libc.prctl(_PR_SET_NAME, Path(GUI).name.encode(), 0, 0, 0)  # the name in /proc/<pid>/stat, which ps shows too
    return {"/proc/1": init, f"/proc/{os.getpid()}/cmdline": _BOARD / "gui_cmdline"}


def conceal():
    """Hides the calling process, which is the simulator's and not the receiver's, from the receiver's process list.
    The kernel drops the cover when the process ends. Under a /proc that a test has opened up, which lists no new
    process anyway, there is nothing to cover, and the process goes on all the same."""
    _libc.mount(bytes(_NOTHING), f"/proc/{os.getpid()}".encode(), None, _BIND, None)


def open_up_proc():
    """Nothing can be created in a real /proc: covers it with a plain folder of links to its entries, and to the
    box's own where it has them."""
    if _mount_points().count("/proc") == 1:
        mount("/proc", 1 << 20)
        for name in os.listdir(_KERNEL_PROC):
            os.symlink(_BOARD / name if (_BOARD / name).exists() else _KERNEL_PROC / name, f"/proc/{name}")


def processes():
    """The state letter of every process but the sandbox's init and this one, by process id."""
    states = {}
    for pid in {int(name) for name in os.listdir(_KERNEL_PROC) if name.isdigit()} - {1, os.getpid()}:
        try:
            states[pid] = (_KERNEL_PROC / f"{pid}/stat").read_text().rpartition(")")[2].split()[0]
        except (OSError, IndexError):
            pass  # ended meanwhile
    return states


def kill_processes():
    while processes():
        with contextlib.suppress(ProcessLookupError):
            os.kill(-1, signal.SIGKILL)
        with contextlib.suppress(ChildProcessError):
            os.waitpid(-1, os.WNOHANG)
        time.sleep(0.001)
