"""The stack of screens."""

from dataclasses import dataclass

from Components.ActionMap import KEYS
from Components.Sources.CurrentService import CurrentService
from Components.Sources.Source import Source
from Navigation import Navigation
from receiver.mainloop import loop
from skin import applySkin


@dataclass(eq=False)
class _Entry:
    screen: object
    callback: object = None
    values: tuple | None = None  # set by close()
    running: bool = False  # on top, and taking keys


class Session:
    def __init__(self):
        self.nav = Navigation()
        self._stack = []
        self.sources = {"global.CurrentTime": Source(), "session.CurrentService": CurrentService()}

    @property
    def current_dialog(self):
        return self._stack[-1].screen if self._stack else None

    @property
    def screens(self):
        """From the bottom up."""
        return [entry.screen for entry in self._stack]

    def open(self, screen, *arguments, **keywords):
        return self.openWithCallback(None, screen, *arguments, **keywords)

    def openWithCallback(self, callback, screen, *arguments, **keywords):
        covered = self._stack[-1] if self._stack else None
        if len(self._stack) > 1 and not covered.running:
            raise RuntimeError("a screen can be opened only over one that is running")

        entry = _Entry(screen.__new__(screen), callback)
        was_running = bool(covered and covered.running)
        if covered:
            covered.running = False
        self._stack.append(entry)
        try:
            entry.screen.__init__(self, *arguments, **keywords)
            applySkin(entry.screen)
            entry.screen.layoutFinished()
        except BaseException:
            self._stack.remove(entry)
            if covered:
                covered.running = was_running
            raise
        if was_running:
            covered.screen.hide()
        self._show(entry)
        return entry.screen

    def close(self, screen, values):
        """A second close before the first has taken effect is ignored."""
        entry = next(entry for entry in self._stack if entry.screen is screen)
        if entry.values is not None:
            return
        entry.values = values
        if entry.running:
            self._close_soon(entry)

    def press(self, key):
        if key not in KEYS:
            raise ValueError(f"the remote control has no key {key!r}")
        if self._stack and self._stack[-1].running:
            any(handler.press(key) for handler in self.current_dialog.keyHandlers())

    def _show(self, entry):
        if entry.values is not None:
            self._close_soon(entry)
            return
        entry.running = True
        entry.screen.show()

    def _close_soon(self, entry):
        entry.running = False
        loop.call_later(0, lambda: self._finish(entry))

    def _finish(self, entry):
        was_on_top = self._stack[-1] is entry
        entry.screen.doClose()
        self._stack.remove(entry)
        if self._stack and was_on_top:
            self._show(self._stack[-1])
        if entry.callback:
            entry.callback(*entry.values)
