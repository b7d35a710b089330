instance = None  # the session's navigation, once the GUI has started
