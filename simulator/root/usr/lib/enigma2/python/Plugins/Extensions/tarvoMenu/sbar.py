def quorviSB(objectoself, nombrelista, barra, altoitem, imagen):
    """The simulator draws no scroll bars, but insists on their widgets."""
    for part in ("_arr", "_abj"):
        objectoself[barra + part].show()
