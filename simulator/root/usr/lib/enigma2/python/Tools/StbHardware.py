def getFPVersion():
    return 3
