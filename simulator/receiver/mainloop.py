"""The GUI's main loop, on a clock that moves only when it is told to."""

import itertools
import os
import time

from . import machine

GRACE = 1.0  # real seconds that the clock stands still for a new background process

_order = itertools.count()


class MainLoop:
    def __init__(self):
        self.now = 0  # milliseconds since the GUI started
        self.shutdown = None  # "reboot", "restart" or "quit" once the GUI has been told to end
        self.quit_values = None  # what the main loop quit with
        self.familiar = set()  # processes that the clock doesn't wait for
        self._queue = {}  # functions, by (moment, order of arrival)
        self._faults = []
        self._aged = 0

    def call_later(self, milliseconds, function):
        """Returns the ticket that cancel() takes."""
        ticket = (self.now + milliseconds, next(_order))
        self._queue[ticket] = function
        return ticket

    def cancel(self, ticket):
        self._queue.pop(ticket, None)

    def quit(self, values):
        """Ends the main loop, which hands `values` to whatever started the GUI."""
        self.shutdown, self.quit_values = "quit", values

    def fail(self, fault):
        """Raises `fault`, and again at the end of this turn: no guard in a module can hide it."""
        self._faults.append(fault)
        raise fault

    def turn(self, function):
        """Runs one handler. Its exception, which would end the real GUI, reaches the caller."""
        if self.shutdown:
            return None
        try:
            result = function()
        finally:
            faults, self._faults = self._faults, []
        if faults:
            raise faults[0]
        if (machine.STATE / "reboot").exists():
            self.shutdown = "reboot"
        return result

    def advance(self, milliseconds):
        end = self.now + milliseconds
        while not self.shutdown and self._queue and (ticket := min(self._queue))[0] <= end:
            function = self._queue.pop(ticket)
            self._move_clock(ticket[0])
            self.turn(function)
        self._move_clock(end)

    def _move_clock(self, moment):
        if moment > self.now:
            self._await_background_work()
            self.now = moment
            self._age_ram_disk()

    def _await_background_work(self):
        deadline = time.monotonic() + GRACE
        while busy := {pid for pid, state in machine.processes().items() if state != "Z"} - self.familiar:
            if time.monotonic() > deadline:
                self.familiar |= busy
            time.sleep(0.002)

    def _age_ram_disk(self):
        """The time of day can't be moved, so the files in /tmp grow older instead."""
        seconds = self.now // 1000 - self._aged
        self._aged += seconds
        for entry in os.scandir("/tmp") if seconds else ():
            try:
                facts = entry.stat()
                os.utime(entry, (facts.st_atime, facts.st_mtime - seconds))
            except OSError:
                pass  # gone, or read-only


loop = MainLoop()
