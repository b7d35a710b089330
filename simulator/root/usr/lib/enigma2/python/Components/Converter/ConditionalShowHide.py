from Components.Converter.Converter import Converter


class ConditionalShowHide(Converter):
    """Shows its widget only while its source's `boolean` is true."""

    @property
    def showing(self):
        return self.source.boolean
