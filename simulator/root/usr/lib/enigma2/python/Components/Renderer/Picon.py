searchPaths = ["/usr/share/enigma2/picon/", "/media/hdd/picon/"]
