class CList(list):
    """A list of callables that is called as one: each entry in turn, over a copy, so that an entry may remove
    itself."""

    def __iter__(self):
        return list.__iter__(self[:])

    def __call__(self, *arguments, **keywords):
        for entry in self:
            entry(*arguments, **keywords)
