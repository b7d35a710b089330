def tipoModelo(displayName):
    return "Simbox 4K" if displayName else "simbox"
