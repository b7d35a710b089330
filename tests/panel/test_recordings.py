"""The Record page, and stopping a recording."""

from information_panel import MODULE, NOW, RECORD, browse, key_labels, page_text, record, refreshes, text_of, texts


def test_describes_each_running_recording(box):
    panel = box.load(MODULE)
    assert (panel.inforecord(), panel.grabando(selfse=box.screen)) == ([], False)

    record(box, "News")
    record(box, "ñ", NOW - 1955, NOW + 45, Filename="/media/hdd/movie/Evening News")
    record(box, "Late", NOW - 90, NOW - 30)
    record(box, "Instant", NOW, NOW)
    record(box, "Off", disabled=True)
    record(box, "Later", state=0)
    news, short, late, instant = panel.inforecord()
    assert repr(news) == repr(("News", "Nature One HD", "22:10", "22:40", "30.0 mins", "20 mins", "10.0", 33.0,
                               "/media/hdd/movie/News"))
    assert (short[0], *short[4:6]) == ("Evening News", "33.333333333333336 mins", "45 secs")
    assert (late[5], late[7], instant[7]) == ("-30 secs", 150, 0)
    assert panel.filename == "/media/hdd/movie/Instant" and panel.grabando(box.screen) is True

    del record(box, "No file").Filename
    assert (len(panel.inforecord()), panel.filename) == (4, "NA")


def test_the_page_names_the_file_of_a_single_recording(box):
    assert text_of(box, RECORD) == ("\nNo records in progress\n\nRecords path: /media/hdd/movie/\n"
                                    "Instant Records path: <default>\n")
    record(box, "A\udcf1o")
    browser = browse(box, RECORD)
    (row,) = browser["listainfo"].list
    assert texts(row) == ["Nature One HD - A\ufffdo", "30.0 mins(+20 mins)", "22:10", "22:40", "33.0%"]
    assert page_text(browser) == "\n" * 5 + "File name: /media/hdd/movie/A\ufffdo\n"
    assert key_labels(browser) == ("Stop", "Edit", "Movies", "Recording paths")

    record(box, "Second")
    box.wait(15_000)
    assert (page_text(browser), len(browser["listainfo"].list)) == ("\n" * 6, 2)


def test_stops_the_only_recording_when_told_to(box):
    timer = record(box)
    zap = record(box, "Zap", justplay=True, disabled=True, Filename=timer.Filename)
    browser = browse(box, RECORD)
    box.press("red")
    assert box.screen.text == "Stop current recording?:\nNews"
    box.press("exit")
    assert timer.isRunning()

    box.press("red", "ok")
    assert box.session.nav.RecordTimer.timer_list == [zap]
    assert timer.afterEvent == box.load("RecordTimer").AFTEREVENT.NONE
    assert "No records in progress" in page_text(browser) and not browser["img_red"].visible
    box.press("red")
    assert box.screen is browser


def test_several_recordings_are_offered_to_choose_from(box):
    timers = [record(box, name) for name in ("ñ" * 17, "ñ" * 18, *"abcdefghi")]
    browser = browse(box, RECORD)
    box.press("red")
    assert box.screen.list[:2] == [("ñ" * 17 + " (22:10 - 22:40) Nature One HD ", "0"),
                                   ("ñ" * 15 + "... (22:10 - 22:40) Nature One HD ", "1")]
    assert box.screen.keyNames == [*"123456789", "10", "10"]
    box.press("exit")
    assert box.screen is browser

    box.press("red", "down", "ok", "ok")
    assert [timer for timer in timers if not timer.isRunning()] == [timers[1]]
    assert len(browser["listainfo"].list) == 10 and browser["img_red"].visible


def test_a_timer_that_repeats_or_has_ended_meanwhile_is_left_alone(box):
    timer = record(box, repeated=True)
    browser = browse(box, RECORD)
    box.press("red", "ok")
    assert timer.isRunning() and not refreshes(browser) and browser.stopRecordConfirmation(confirmed=True) is False

    timer.repeated = False
    box.press("ok", "red")
    timer.state = timer.StateEnded
    box.press("ok")
    assert box.session.nav.RecordTimer.timer_list == [timer] and refreshes(browser)
