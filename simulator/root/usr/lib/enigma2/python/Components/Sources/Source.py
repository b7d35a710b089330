from Components.Element import Element


class Source(Element):
    pass
