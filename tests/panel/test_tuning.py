"""The Tuning page and its functions."""

import contextlib
import os
import time

import pytest

from information_panel import MODULE, TUNING, browse, page_text, refreshes, text_of, uninstall
from receiver.broadcast import Channel
from special_files import fifo, in_child

SATELLITES = "/etc/tuxbox/satellites.xml"
STREAM = "4097:0:0:0:0:0:0:0:0:0:http%3a//tv.example/1:A%3aB"
TERRESTRIAL = {"frequency": "474,166 MHz", "tuner_number": 1, "tuner_type": "DVB-T", "system": "DVB-T2",
               "inversion": "Auto", "bandwidth": "8 MHz", "code_rate_lp": "1/2", "code_rate_hp": "2/3",
               "constellation": "QAM64", "transmission_mode": "8k", "guard_interval": "1/4",
               "hierarchy_information": None}


def playing(box, channel):
    box.hardware.playing = channel
    return text_of(box, TUNING)


def test_a_satellite_channel(box):
    channel = box.hardware.playing
    channel.name = "\xc2\x86Uno\xc2\x87 HD"
    channel.signal.update(tuner_signal_quality=65535, tuner_signal_power=32768, tuner_bit_error_rate=1311)
    channel.facts.update(sAspect=13, sVideoWidth=0)
    del channel.transponder["rolloff"]
    assert playing(box, channel).split("\n") == [
        "Channel-> Uno HD :: Provider-> Quorvi Media",
        "Service reference-> 1:0:19:283D:3FB:1:C00000:0:0:0:",
        "Signal quality |__________| 99% :: Intensity |_____          | 50%, 2% of error",
        "",
        "Videoformat-> 4:3 :: Videosize-> -1x1080",
        "VideoPID-> 5101 :: AudioPID-> 5102",
        "PCRPID-> 5101 :: PMTPID-> 5100",
        "TXTPID-> N/A :: TSID-> 1019 :: ONID-> 1 :: SID-> 10301 :: ",
        "",
        "Tuner A: Simtuner (DVB-S2)",
        "Service-> Meridian 3 (19.2E)",
        *("Type-> DVB-S2", "Modulation-> 8PSK", "Frequency-> 11494 MHz", "Symbolrate-> 22000"),
        *("Polarization-> Horizontal", "Inversion-> Auto", "FEC inner-> 2/3", "Pilot-> On", "Rolloff-> None"),
        "",
        "Press [BLUE] for floating window signal/quality/ber",
    ]
    for position, line in [(3300, "Atlantic 1 (30.0W)"), (1800, "180.0E"), (1801, "179.9W"), (0, "0.0E")]:
        channel.transponder["orbital_position"] = position
        assert f"\nService-> {line}\n" in playing(box, channel)
    channel.transponder["tuner_number"] = 2
    assert ":: \n\nType-> DVB-S2" in playing(box, channel)


def test_other_kinds_of_service(box):
    head = "Channel-> Nature One HD :: Provider-> Quorvi Media\n"
    for channel, expected in [
        (None, "\nInformation not avaiable"),
        (Channel("Film", "1:0:0:0:0:0:0:0:0:0:/media/hdd/x.ts"), "Playback-> Film\nFile-> /media/hdd/x.ts\n"),
        (Channel("Film", "4097:0:0:0:0:0:0:0:0:0:/a.mkv"), "Playback-> Film\nFile-> /a.mkv\n"),
        (Channel(reference=STREAM), f"{head}System->  IPTV (Internet Protocol Television)\n"
                                    f"URL-> http://tv.example/1\nService reference-> {STREAM}\n"),
        (Channel(reference="4097:0:1:0:", transponder=None), f"{head}Service reference-> 4097:0:1:0:\n"),
        (Channel(reference="1:134:1:", signal={}, members=[Channel(reference="1:0:1:A:")]),
         f"{head}Service reference-> (Alternatives) 1:0:1:A:\n"),
    ]:
        assert (playing(box, channel), refreshes(box.screen)) == (expected, True)
    assert ("Tuner B: Simtuner (DVB-T2)\nType-> DVB-T\nFrequency-> 474 MHz (474000 Khz)\nChannel-> 21\n"
            in playing(box, Channel(transponder=TERRESTRIAL)))


def test_an_empty_value_does_not_bring_up_the_catalogues_header(box):
    box.restart(language="es_ES")
    box.hardware.playing.transponder["pilot"] = ""
    assert "\nPiloto-> \nRoll-off-> 0.35\n" in text_of(box, TUNING)


def test_frontend_rows(box):
    rows = browse(box, TUNING).getFEData
    cable = box.hardware.playing.transponder | {"tuner_type": "DVB-C", "tuner_number": 3}
    assert rows(frontendDataOrg=cable) == [
        ("NIM", "D", 0), ("Type", "DVB-C", 0), ("Frequency", "11494 MHz", 2), ("Symbolrate", 22000, 2),
        ("Modulation", "8PSK", 0), ("Inversion", "Auto", 0), ("FEC inner", "2/3", 0)]
    assert rows(None) == rows({}) == rows({"tuner_type": "DVB-S2"}) == []
    for frequency, shown, channel in [(473.996, "474 MHz (474000 Khz)", "21"), ("858", "858 MHz (858000 Khz)", "69"),
                                      ("47.5", "48 MHz (4700000 Khz)", "NA"), ("0 MHz", "0 MHz (000 Khz)", "NA")]:
        found = rows(TERRESTRIAL | {"frequency": frequency})
        assert (len(found), found[2:4]) == (12, [("Frequency", shown, 2), ("Channel", channel, 2)])
    for data in (TERRESTRIAL | {"frequency": "inf"}, {"tuner_type": "DVB-C"}, {"system": "DVB-S"}):
        with pytest.raises((ValueError, KeyError)):
            rows(data)


def test_a_service_that_is_handed_in(box):
    reference = box.load("enigma").eServiceReference
    box.hardware.channels.append(Channel("La 1", "1:0:1:5:", transponder=TERRESTRIAL | {"frequency": 474}))
    assert text_of(box, TUNING, servicio=reference("1:0:1:5:")).split("\n") == [
        "", "Channel-> La 1", "Service reference-> 1:0:1:5:", "", "Transponder Type-> DVB-T", "System-> DVB-T2",
        "Frequency-> 474 (Mux 21)", "Bandwidth-> 8 MHz", "Coderate HP-> 2/3", "Coderate LP-> 1/2",
        "Constellation-> QAM64", "Guard Interval-> 1/4", "Inversion-> Auto", "Transmission Mode-> 8k"]
    assert not refreshes(box.screen)

    describe = box.load(MODULE).infocanal
    assert describe(servicio=reference(STREAM), sinfo=None) == (
        "\nChannel-> A%3aB\nSystem->  IPTV (Internet Protocol Television)\nURL-> http://tv.example/1\n"
        f"Service reference-> {STREAM.replace('%3a', ':')}\n")
    assert describe(reference("1:0:1:6:"), None) == "\nChannel-> \nService reference-> 1:0:1:6:\n"
    assert describe(None, None) == "\n"
    uninstall(box, "Tools.Transponder")
    with pytest.raises(ImportError):
        describe(reference("1:0:1:5:"), None)


def test_satellite_names(box):
    box.write(SATELLITES, '<?xml version="1.0" encoding="ISO-8859-1"?><satellites>'
              '<sat name="Old" position="192"/><sat name="Espa\udcf1a &amp; co" position="192"/>'
              '<sat name="a" position="-1"/><sat name="b" position="8"/><sat name="c" position="-1800"/>'
              '<sat name="" position="1"/><sat name="d"><sat name="nested" position="2"/></sat></satellites>')
    assert browse(box, TUNING).satNames == {"19.2E": "España & co", "0.1W": "a", "0.8E": "b", "180.0W": "c"}


@pytest.mark.parametrize("document", [None, "", '<satellites><sat name="Cut" position="192"/><sa'])
def test_opens_without_a_usable_satellite_list(box, document):
    os.unlink(SATELLITES) if document is None else box.write(SATELLITES, document)
    browser = browse(box, TUNING)
    assert browser.satNames == {} and "\nService-> 19.2E\n" in page_text(browser)
    with pytest.raises(RuntimeError):
        browser.readSatXml()


def test_a_satellite_list_that_is_a_fifo_is_no_list(box):
    fifo(SATELLITES)
    assert in_child(lambda: browse(box, TUNING).satNames) == {}


def crowded_list(attributes, shape):
    """A satellite list of `attributes` attributes besides the names and positions, in one of seven shapes."""
    names = [f'a{number}=""' for number in range(attributes)]
    one_tag = f'<satellites><sat name="Big" position="192" {" ".join(names)}/></satellites>'
    if shape == "one tag":
        return one_tag
    if shape == "UTF-7":  # where "=" may be written "+AD0-"
        return '<?xml version="1.0" encoding="UTF-7"?>' + one_tag.replace("=", "+AD0-")
    if shape == "EBCDIC":
        return ('<?xml version="1.0" encoding="IBM037"?>' + one_tag).encode("cp037")
    if shape == "declared":
        declared = " ".join(f'a{number} CDATA ""' for number in range(attributes))
        return f'<!DOCTYPE satellites [<!ATTLIST sat {declared}>]><satellites><sat name="B" position="192"/></satellites>'
    if shape == "namespaces":  # declared around the attributes that use one declared further out
        levels, declared = attributes // 500, " ".join(f'xmlns:p{number}="p"' for number in range(250))
        uses = " ".join(f'q:p{number}=""' for number in range(250))
        return (f'<satellites xmlns:q="q">{f"<sat {declared}>" * levels}{f"<sat {uses}/>" * levels}'
                f'{"</sat>" * levels}</satellites>')
    if shape == "repeated names":
        names = names[:400] * (attributes // 400)
    tags = (f'<sat name="S" position="192" {" ".join(names[start:start + 400])}/>' for start in range(0, attributes, 400))
    return f"<satellites>{''.join(tags)}</satellites>"


@pytest.mark.parametrize("shape", ["one tag", "UTF-7", "EBCDIC", "declared", "different names", "namespaces",
                                   "repeated names"])
def test_a_satellite_list_is_read_in_time_linear_in_its_size(box, shape):
    def seconds(attributes):
        box.write(SATELLITES, crowded_list(attributes, shape))
        fastest = float("inf")
        for _ in range(5):
            start = time.perf_counter()
            with contextlib.suppress(RuntimeError):  # a list that is refused
                browser.readSatXml()
            fastest = min(fastest, time.perf_counter() - start)
        return fastest

    browser = browse(box, TUNING)
    before = dict(browser.satNames)
    assert seconds(100_000) < 8 * seconds(25_000)  # four times the attributes; their square would be sixteen
    assert browser.satNames == (before | {"19.2E": "S"} if shape == "repeated names" else before)


def test_attribute_defaults_cost_a_satellite_list_nothing(box):
    """Each is added to every tag of its element, and compared with all that the tag has."""
    listed = f'<satellites>{"<sat/>" * 5000}<sat name="S" position="192"/></satellites>'
    defaults = " ".join(f'a{number} CDATA ""' for number in range(400))
    browser = browse(box, TUNING)
    before = dict(browser.satNames)

    def seconds(document):
        box.write(SATELLITES, document)
        start = time.perf_counter()
        with contextlib.suppress(RuntimeError):
            browser.readSatXml()
        return time.perf_counter() - start

    plain = min(seconds(listed) for _ in range(5))
    assert min(seconds(f"<!DOCTYPE satellites [<!ATTLIST sat {defaults}>]>{listed}") for _ in range(5)) < 2 * plain
    assert browser.satNames == before | {"19.2E": "S"}


def test_channel_lists(box):
    reference = box.load("enigma").eServiceReference
    members = [Channel("A", "1:0:1:A:"), Channel("B", "1:0:1:B:")]
    box.hardware.channels.append(Channel("Favourites", "1:7:1:", members=members))
    browser = browse(box, TUNING)
    browser.tv_list = browser.getListFromRef(ref=reference("1:7:1:"))
    browser.radio_list = [("1:0:2:B:", "B")]
    assert browser.tv_list == [("1:0:1:A:", "A"), ("1:0:1:B:", "B")] and browser.getListFromRef(reference()) == []
    assert browser.getServiceNumber(name="B", ref=reference("1:0:1:B:")) == 2
    assert (browser.getServiceNumber("B", "1:0:2:B:"), browser.getServiceNumber("C", "1:0:1:C:")) == (1, None)
