"""Where the converter asks, and what it does with its processes."""

import os
import subprocess
import time
from pathlib import Path

import pytest

from receiver import forecasts
from weather_kit import AEMET, CACHES, DOWNLOAD, FORECA, HOURLY, MINUTE, MSN, PING, age

LOG = Path("/tmp/debugwf_6.log")


def test_the_place_comes_from_the_chosen_services_settings(weather, zel):
    places = {AEMET: ("29067", None, None), FORECA: ("Malaga", "es", "Spain"), MSN: ("Malaga", None, "en-GB")}
    for service, place in places.items():
        weather.choose(service)
        assert (zel.devtipo(), zel.devarchivo(), zel.devwheather()) == (service, CACHES[service].name, (*place, None))

    weather.settings.aemetEntries[0].ncity.value = weather.config.plugins.zelweathermsn.city.value = ""
    weather.settings.foreentriescount.value = 0
    weather.go_online()
    for service in places:
        weather.choose(service)
        assert (zel.devwheather(), zel.haywheather()) == ((None,) * 4, service == AEMET)
        zel.devxml(6)
    assert not LOG.exists() and not weather.box.internet.requests()


def test_nothing_is_fetched_until_a_ping_has_been_answered(box, zel):
    box.internet.set_online(False)
    for _ in range(2):
        zel.devxml(6)
        box.wait(1)
    box.internet.set_online(True)
    assert not zel.hayinet() and not box.internet.requests()
    box.wait(1)
    answered = PING.stat().st_mtime_ns
    assert zel.hayinet()
    box.wait(1)
    assert PING.stat().st_mtime_ns == answered


@pytest.mark.parametrize("service, unit, address", [
    (FORECA, "f", "http://www.foreca.es/Spain/%s?lang=es&quick_units=us"),
    (FORECA, "F", "http://www.foreca.es/Spain/%s?lang=es&quick_units=metric"),
    (MSN, "c", "http://weather.service.msn.com/data.aspx?weadegreetype=c&culture=en-GB&weasearchstr=%s&src=outlook"),
    (AEMET, "c", "http://www.aemet.es/xml/municipios/localidad_%s.xml"),
])
def test_any_place_reaches_wget_and_the_log_as_it_stands(box, weather, zel, service, unit, address):
    place = "a b'\"; touch /tmp/run; $(touch /tmp/run) %s ñ"
    for setting in (weather.settings.foreEntries[0].city, weather.settings.aemetEntries[0].ncity,
                    weather.config.plugins.zelweathermsn.city):
        setting.value = place
    weather.choose(service)
    weather.settings.metric.value = unit
    weather.go_online()
    box.tool("wget", 'printf "%s\\n" "$@" >>/tmp/arguments; exec /opt/tools/wget "$@"')
    for _ in range(2):  # the second finds the first pending
        assert zel.devxml(etipo=6) is None
        box.wait(1)
    assert Path("/tmp/arguments").read_text().splitlines().count(address % place) == 1
    assert LOG.read_text().splitlines()[1:] == [f"devxml url:{address % place}", "-" * 42]
    assert not Path("/tmp/run").exists()


@pytest.mark.parametrize("body, status", [("Sorry", 500), ("<html/>", 200), (forecasts.aemet_hourly()[:999], 200)],
                         ids=["error", "rubbish", "half"])
def test_a_failed_hourly_request_keeps_the_hourly_document(box, weather, body, status):
    weather.fill_cache(AEMET)
    weather.go_online()
    age(HOURLY, 3600)
    box.internet.serve(forecasts.AEMET_HOURLY, body, status)
    assert weather.text("Temperatura") == "21ºC"
    assert len(box.internet.requests()) == 2 and HOURLY.read_bytes() == forecasts.aemet_hourly() and not LOG.exists()


def test_an_answer_that_is_cut_off_midway_keeps_the_cache(box, weather):
    weather.fill_cache(MSN)
    weather.go_online()
    age(CACHES[MSN], 3600)
    box.internet.serve(forecasts.MSN, forecasts.msn(fahrenheit=True), fault="cut")
    temperature = weather.converter("Temperatura")
    assert temperature.text == "21ºC"
    while not DOWNLOAD.exists() or b"weatherlocationcode" not in DOWNLOAD.read_bytes():
        time.sleep(0.01)
    assert temperature.text == "21ºC" and CACHES[MSN].read_bytes() == forecasts.msn()


def test_a_stalled_download_is_stopped_and_no_other_process(box, weather, zel):
    weather.choose(FORECA)
    weather.go_online()
    box.internet.serve(forecasts.FORECA, "", fault="stall")
    with subprocess.Popen(["wget", "-qO", "/dev/null", f"http://{forecasts.FORECA}"]) as strangers:
        try:
            zel.devxml()
            while len(box.internet.requests()) < 2:
                time.sleep(0.01)
            zel.chequeanuevo(0)
            assert len(weather.running("wget")) == 2
            age(DOWNLOAD, 60)
            zel.chequeanuevo(0)
            assert weather.running("wget") == [strangers.pid] and not DOWNLOAD.exists()
        finally:
            strangers.kill()


@pytest.mark.parametrize("service, failing", [
    (AEMET, [forecasts.AEMET_DAILY, forecasts.AEMET_HOURLY]),
    (AEMET, [forecasts.AEMET_DAILY]),
    (FORECA, [forecasts.FORECA]),
    (MSN, [forecasts.MSN]),
], ids=["AEMET", "AEMET's daily alone", "Foreca", "MSN"])
def test_the_last_good_forecast_stays_until_it_ages_out_and_the_next_is_awaited(box, weather, service, failing):
    weather.fill_cache(service)
    weather.go_online()
    for path in (CACHES[service], HOURLY):
        age(path, 117 * 60)
    for address in failing:
        box.internet.serve(address, b"\x89PNG rubbish")
    box.choose("Weather")
    box.wait(MINUTE)
    box.internet.set_online(False)
    box.wait(MINUTE + 30_000)
    assert (weather.shown()["Temperatura"], weather.shown()["TextoHoy"]) == ("21ºC", "24ºC / 12ºC")

    box.wait(MINUTE)
    assert weather.showing() == {"noExiste"}

    box.internet.set_online(True)
    for address in failing:
        box.internet.serve(address, forecasts.at(address))
    box.wait(2 * MINUTE)
    assert (weather.shown()["Temperatura"], weather.shown()["TextoHoy"]) == ("21ºC", "24ºC / 12ºC")


VICTIM, PART = Path("/etc/victim.conf"), Path("/tmp/aemet_h.part")


@pytest.mark.parametrize("service, path, link", [
    (AEMET, CACHES[AEMET], "symbolic"), (FORECA, CACHES[FORECA], "symbolic"), (MSN, CACHES[MSN], "symbolic"),
    (AEMET, HOURLY, "symbolic"), (AEMET, PART, "symbolic"), (AEMET, DOWNLOAD, "symbolic"),
    (FORECA, DOWNLOAD, "symbolic"), (MSN, DOWNLOAD, "symbolic"), (MSN, LOG, "symbolic"), (MSN, PING, "symbolic"),
    (MSN, CACHES[MSN], "hard"), (MSN, LOG, "hard"),
], ids=["AEMET", "Foreca", "MSN", "AEMET hourly", "AEMET part", "AEMET download", "Foreca download",
        "MSN download", "debug log", "ping", "MSN, a second name", "debug log, a second name"])
def test_a_link_or_a_second_name_in_tmp_is_replaced_and_never_written_through(weather, zel, service, path, link):
    """The link leads to a root-only file, or for the download to none: any file there means a pending one.
    A second name of the file is one in /tmp, where the file lies."""
    victim = VICTIM if link == "symbolic" else Path("/tmp/victim")
    weather.choose(service)
    if path != PING:
        weather.go_online()
    if path != DOWNLOAD:
        victim.write_bytes(b"root's own\n")
        victim.chmod(0o600)
        age(victim, 3600)
    path.symlink_to(victim) if link == "symbolic" else os.link(victim, path)

    deadline = time.monotonic() + 20
    if path == PING:
        assert not zel.hayinet()
        while "packets" not in PING.read_text() and time.monotonic() < deadline:
            time.sleep(0.05)
    else:
        zel.devxml(6)
        while (DOWNLOAD.exists() or not CACHES[service].exists()) and time.monotonic() < deadline:
            zel.chequeanuevo(6)
            time.sleep(0.05)
        assert weather.text("Temperatura") == "21ºC"
    assert (victim.read_bytes() if victim.exists() else None) == (None if path == DOWNLOAD else b"root's own\n")
    assert not path.is_symlink() and (not path.exists() or path.stat().st_nlink == 1)


def msn_declaring(declarations, *, times=1):
    """MSN's answer, with a type declaration and `times` more elements to which it may apply."""
    prolog, body = forecasts.msn().decode().split("?>", 1)
    crowded = body.replace("<current ", "<x/>" * times + "<current ", 1)
    return f"{prolog}?><!DOCTYPE weatherdata [{declarations}]>{crowded}"


def crowded_utf7(attributes):
    """One tag of many attributes, whose "=" signs UTF-7 writes as "+AD0-"."""
    listed = " ".join(f'a{number}+AD0-""' for number in range(attributes))
    return (f'<?xml version="1.0" encoding="UTF-7"?><weatherdata weatherlocationcode+AD0-"wc"><weather {listed}/>'
            "</weatherdata>")


HOSTILE_ANSWERS = {
    "UTF-7": lambda size: crowded_utf7(10_000 * size),
    "attribute defaults": lambda size: msn_declaring(
        "<!ATTLIST x " + " ".join(f'a{number} CDATA ""' for number in range(100)) + ">", times=1000 * size),
    "entities": lambda size: msn_declaring('<!ENTITY place "Vigo">', times=size),
}


@pytest.mark.parametrize("answer", HOSTILE_ANSWERS.values(), ids=HOSTILE_ANSWERS)
def test_a_hostile_answer_is_never_stored_and_is_refused_in_time_linear_in_its_size(weather, zel, answer):
    weather.choose(MSN)

    def seconds(size):
        DOWNLOAD.write_text(answer(size))
        fastest = float("inf")
        for _ in range(3):
            start = time.perf_counter()
            zel.chequeanuevo(6)
            fastest = min(fastest, time.perf_counter() - start)
        assert not CACHES[MSN].exists()
        return fastest

    # Four times the size; the square would be sixteen. A refusal takes microseconds, where the caches of the
    # processor weigh more than the size: 10 ms, against the 0.4 s that the square took.
    assert seconds(4) < 8 * seconds(1) + 0.01

