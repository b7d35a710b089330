"""What becomes the cache, and how it ages."""

import time
from xml.etree import ElementTree

import pytest

from receiver import forecasts
from special_files import SPECIAL, in_child
from weather_kit import AEMET, CACHES, DOCUMENTS, DOWNLOAD, EMPTY, FORECA, HOURLY, MSN, SERVICES, age

each_service = pytest.mark.parametrize("service", SERVICES.values(), ids=SERVICES)


def within_one_second(trial, *arguments):
    """Repeats a trial that the clock's second changed in, because the ages it set have grown."""
    while True:
        second = int(time.time())
        result = trial(*arguments)
        if int(time.time()) == second:
            return result


@each_service
def test_only_a_complete_document_of_the_chosen_service_replaces_the_cache(weather, service):
    weather.choose(service)
    cache, whole = CACHES[service], DOCUMENTS[service]()
    crowded = b"<weatherdata weatherlocationcode='' %s/>" % b" ".join(b"a%d=''" % n for n in range(1000))
    cache.write_text("old")
    for unfinished in (b"", whole[: len(whole) // 2], b"<html>Sorry</html>", b"<weather></weather>", b"\0\xff" * 999,
                       whole.replace(b"laga", b"\0\xff"), crowded):
        weather.install(unfinished)
        assert (cache.read_text(), DOWNLOAD.exists()) == ("old", True), unfinished[:40]
    for useless in (*(DOCUMENTS[other]() for other in range(3) if other != service), whole + b" " * (1 << 20)):
        weather.install(useless)
        assert (cache.read_text(), DOWNLOAD.exists()) == ("old", False), useless[:40]

    weather.install(whole)
    assert not DOWNLOAD.exists() and (cache.read_bytes() == whole) == (service != FORECA)
    assert cache.read_bytes() != b"old"


def test_a_failed_write_keeps_the_old_cache(box, weather):
    box.machine.mount("/tmp", 16 << 10)
    weather.choose(MSN)
    CACHES[MSN].write_text("old")
    with open(DOWNLOAD, "wb"):  # held open, so that removing it makes no room
        weather.install(forecasts.msn() + b" " * 8000)
    assert [path.name for path in CACHES[MSN].parent.iterdir()] == [CACHES[MSN].name]
    assert CACHES[MSN].read_text() == "old"


def test_aemets_accents_survive_whatever_encoding_it_declares(weather):
    weather.fill_cache(AEMET)
    declared = forecasts.aemet_daily().replace(b"Nuboso", "Cielo añil".encode("iso-8859-15"))
    for document in (declared, declared.partition(b"\n")[2],
                     declared.decode("iso-8859-15").replace("ISO-8859-15", "UTF-8").encode()):
        CACHES[AEMET].unlink()
        weather.install(document)
        assert weather.text("EstadoMan") == "Cielo añil"
        assert "Meteorología" in ElementTree.parse(CACHES[AEMET]).findtext("origen/productor")


def test_forecas_page_is_cut_and_cleaned(weather):
    weather.choose(FORECA)
    weather.settings.metric.value = "f"
    weather.install(b'Agencia Estatal<h1 class="entry-title">\ta    b     c\r\n<strong>21&deg;</strong>'
                    b'<br /><br /><br />|<br /> <br /><div class="datecopy">rest')
    assert CACHES[FORECA].read_text() == ">a bc21ºF<br /><br />|<br /> (from renderer)"


def test_a_foreca_page_without_a_forecast_replaces_no_cache(weather):
    weather.fill_cache(FORECA)
    page = b'<h1>Sorry</h1><div class="datecopy">'
    weather.install(page)
    assert weather.text("Temperatura") == "21ºC" and DOWNLOAD.exists()
    CACHES[FORECA].unlink()
    weather.install(page)
    assert CACHES[FORECA].read_text() == " (from renderer)"


def test_an_unknown_service_stores_any_document_and_reads_none(weather, zel):
    weather.choose(3)
    weather.install(forecasts.foreca())
    assert CACHES[MSN].read_bytes() == forecasts.foreca()
    assert zel.devinfowheather(False) == zel.devinfowheatherExt(False) == EMPTY


@pytest.mark.parametrize("special", SPECIAL)
@pytest.mark.parametrize("service, path", [(AEMET, HOURLY), *((service, CACHES[service]) for service in SERVICES.values())],
                         ids=["AEMET hourly", *SERVICES])
def test_a_cache_that_is_no_regular_file_holds_no_forecast(weather, zel, special, service, path):
    weather.fill_cache(service)
    special(path)
    assert in_child(lambda: (zel.devinfowheather(False), zel.devinfowheatherExt(False))) == (EMPTY, EMPTY)


def test_an_unfinished_download_is_given_a_minute(zel):
    def survives(seconds):
        DOWNLOAD.write_text("<")
        age(DOWNLOAD, seconds)
        zel.chequeanuevo(etipo=6)
        return DOWNLOAD.exists()

    for seconds, kept in ((59, True), (59.5, True), (-0.5, True), (60, False), (-1, False)):
        assert within_one_second(survives, seconds) == kept, seconds


@each_service
def test_the_cache_is_stale_after_one_hour_and_deleted_after_two(weather, zel, service):
    def judge(seconds):
        for path in (CACHES[service], HOURLY):
            path.write_text("old")
        age(HOURLY if service == AEMET else CACHES[service], seconds)
        return zel.sinovalido(), CACHES[service].exists(), HOURLY.exists()

    weather.choose(service)
    assert zel.sinovalido() is True
    for seconds, stale, kept in ((3599, False, True), (3600, True, True), (7199, True, True), (7200, True, False),
                                 (-1, True, False)):
        assert within_one_second(judge, seconds) == (stale, kept, True), seconds


def test_the_loader_tests_installs_reads_and_downloads_in_that_order(weather, zel):
    calls = []

    def overhear(name):
        function = getattr(zel, name)
        setattr(zel, name, lambda argument: calls.append(name) or function(argument))

    def load(tipo):
        calls.clear()
        return zel.cargaDatos(tipo), " ".join(calls)

    for name in ("sinovalido", "chequeanuevo", "devinfowheather"):
        overhear(name)
    zel.devxml = lambda etipo: calls.append("devxml")
    nothing = ("",) * 7 + (False, "", "")
    assert (load(1), load(6)) == ((nothing, "chequeanuevo"), (nothing, "chequeanuevo devxml"))

    weather.fill_cache(MSN)
    assert load(6) == (("Málaga", "21ºC", "24ºC / 12ºC", "Nuboso\n22ºC / 11ºC", "1_int-fs8.png", "6_int-fs8.png",
                        "20ºC", False, "12ºC", "24ºC"), "sinovalido chequeanuevo devinfowheather")
    age(CACHES[MSN], 7200)
    assert load(6) == (("", "", " / ", "\n / ", "", "", "", True, "", ""),
                       "sinovalido chequeanuevo devinfowheather devxml")
    weather.config.misc.tarvoinfobarmeteo.value = False
    assert (load(6), zel.cargaDatosExt()) == ((nothing, ""), EMPTY)


@each_service
def test_a_damaged_or_hostile_cache_reads_as_empty(box, weather, zel, service):
    weather.fill_cache(service)
    whole = CACHES[service].read_bytes()
    bomb = "".join(f'<!ENTITY e{n + 1} "{f"&e{n};" * 10}">' for n in range(12))
    for content in (b"", whole[:100], b"\xff" + whole, whole + b" " * (1 << 20), b"<dia>" * 50_000 + b"</dia>" * 50_000,
                    f'<!DOCTYPE a [<!ENTITY e0 "ha">{bomb}]><a b="&e12;">&e12;</a>'.encode(),
                    b'<!DOCTYPE a SYSTEM "http://spy/a" [<!ENTITY e SYSTEM "http://spy/e">]><a>&e;</a>'):
        CACHES[service].write_bytes(content)
        assert zel.devinfowheather(True) == zel.devinfowheatherExt(True) == EMPTY, content[:40]
    assert box.internet.requests() == []
