"""Icons and small texts."""

import time
from pathlib import Path

import pytest

from weather_kit import AEMET, FORECA, MSN, set_hour


def test_sky_codes_and_the_night(weather, zel):
    def symbol(code):
        return f'<div class="symbol_50x50d symbol_{code}_50x50"></div>'

    for service, sky, hour, number in (
        (FORECA, symbol("d300"), 7, 38), (FORECA, symbol("n300"), 8, 6), (FORECA, symbol("d300"), 20, 6),
        (FORECA, symbol("d300"), 21, 38), (FORECA, symbol("d400"), 23, 7), (FORECA, symbol("d999"), 23, 37),
        (FORECA, symbol("d3"), 12, 5), (FORECA, None, 12, 5),
        (AEMET, "11n", 12, 33), (AEMET, "11", 23, 1), (AEMET, "NE", 12, "NE"), (AEMET, "99", 12, 5),
        (MSN, 32, 23, 1), (MSN, "48", 12, 5), (MSN, None, 12, 5),
    ):
        weather.choose(service)
        set_hour(hour)
        assert zel.gesImagen(sky, mirarnoche=True) == f"{number}_int-fs8.png", (sky, hour)
    weather.choose(3)
    with pytest.raises(ValueError):
        zel.getImagen(codigo="11")


def test_gif_names_have_a_night_of_their_own(zel):
    for name, hour, number in (("sunny", 6, 33), ("sunny", 7, 1), ("sunny", 21, 1), ("sunny", 22, 33),
                               ("cloudy", 23, 7), ("unknown", 23, 14)):
        set_hour(hour)
        assert zel.devgificono(f"{name}.gif", actual=True) == f"{number}_int-fs8.png", (name, hour)
    assert zel.devgificono("sunny.gif") == "1_int-fs8.png"
    assert [zel.equivnoche(number) for number in ("20", "23", "7", 1)] == ["44", "44", "7", 1]


def test_thermometers(zel):
    for step, temperatures in enumerate([(-8, 0, 3, 3.9), (4, 10), (11, 19), (20, "+25", 28), (29, 36), (37, 10**30)]):
        assert {zel.gesImagen("", temperatura=degrees) for degrees in temperatures} == {f"t{step}-fs8.png"}
    for degrees in ("", "2.5", "21ºC"):
        with pytest.raises(ValueError):
            zel.gesImagen("", temperatura=degrees)


def test_cutting_markup(zel):
    page = '<b id="t">Max: 2 1&deg;</b><img src="/a/b.png"><i>one</i><i>two</i><p src="c.png">'
    assert (zel.devHtml(page, 'id="t"'), zel.devHtml(page, 'id="t"', cortar=1)) == ("Max: 2 1º", "21º")
    assert (zel.devImagen(page, "<img"), zel.devImagen(page, "<p"), zel.devXml(page, "i")) == ("b.png", "c.png", "one")
    for function in (zel.devHtml, zel.devImagen, zel.devXml):
        assert function(page, "absent") == function(None, "i") == ""
    with pytest.raises(TypeError):
        zel.devXml(page, None)


def test_weekdays_dates_and_blanks(weather, zel):
    assert [zel.devsem(name) for name in ("mié", "sáb", "dom", "Lun", "fri")] == [
        "Miércoles", "Sábado", "Domingo", "LUN", "FRI"]
    weather.settings.Entries[0].language.value = "en"
    assert zel.devsem("sáb") == "SÁB"
    assert zel.devfecha((2031, 3, 9, 7, 5, 0, 0, 1, 0), sepa="%d") == "09%d03%d07:05"
    assert zel.devfecha().startswith(time.strftime("%d-%m-12:"))
    assert [zel.dataNone(value) for value in (None, "", 0)] == [" ", "", 0]


def test_the_debug_log_grows_by_three_lines_and_may_be_unwritable(zel):
    zel.pondebug("init")
    with pytest.raises(TypeError):
        zel.pondebug(None)
    date, message, rule, second_date = Path("/tmp/debugwf_0.log").read_text().splitlines()
    assert (message, rule) == ("init", "-" * 42) and time.strftime("%Y") in date and time.strftime("%Y") in second_date
    Path("/tmp/debugwf_1.log").mkdir()
    zel.pondebug("lost", etipo=1)
