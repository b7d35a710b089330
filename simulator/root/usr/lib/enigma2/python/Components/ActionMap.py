_ARROWS = {key: key for key in ("up", "down", "left", "right")}

# The action that a key stands for in each context.
KEYMAP = {
    "OkCancelActions": {"ok": "ok", "exit": "cancel"},
    "SetupActions": {"ok": "ok", "exit": "cancel", "left": "left", "right": "right"},
    "WizardActions": {"ok": "ok", "exit": "back", **_ARROWS},
    "DirectionActions": _ARROWS,
    "ColorActions": {key: key for key in ("red", "green", "yellow", "blue")},
    "EPGSelectActions": {"info": "info"},
    "InfobarTeletextActions": {"text": "startTeletext"},
    "InfobarActions": {},
    "MenuActions": {},
    "NumberActions": {},
}
KEYS = {key for context in KEYMAP.values() for key in context}


class ActionMap:
    def __init__(self, contexts=(), actions=None, prio=0):
        self.contexts, self.actions, self.prio = list(contexts), actions or {}, prio
        self._keymaps = [KEYMAP[context] for context in contexts]

    def press(self, key):
        """True when a handler consumed the key, which it does by returning None or something true."""
        for keymap in self._keymaps:
            if handler := self.actions.get(keymap.get(key)):
                answer = handler()
                if answer is None or answer:
                    return True
        return False
