"""The services' readers, on documents that differ from the usual."""

from xml.etree.ElementTree import fromstring

import pytest

from receiver import forecasts
from weather_kit import AEMET, CACHES, EMPTY, FORECA, HOURLY, MSN, day, set_hour


def aemet(*days):
    """Each day is (offset from today, content)."""
    return "<root><prediccion>%s</prediccion></root>" % "".join(
        f'<dia fecha="{day(offset)}">{content}</dia>' for offset, content in days)


def hour(period="12", **values):
    return "".join(f'<{name} periodo="{period}">{value}</{name}>' for name, value in values.items())


def whole_day(maximum, sky='<estado_cielo periodo="00-24" descripcion="Sol">12</estado_cielo>'):
    decoy = "<dato><maxima>0</maxima></dato>"
    return f"<temperatura>{decoy}<maxima>{maximum}</maxima><minima>1</minima></temperatura>{sky}"


def wind(direction, speed):
    return f"<direccion>{direction}</direccion><velocidad>{speed}</velocidad>"


def test_a_callers_own_element_reads_like_the_cache(weather, zel):
    for service, base, extended in ((AEMET, zel.devinfoaem, zel.devinfoaemExt),
                                    (MSN, zel.devinfoopenw, zel.devinfoopenwExt)):
        weather.fill_cache(service)
        root = fromstring(CACHES[service].read_bytes())
        assert base(xmlstring=root, extendido="yes") == zel.devinfowheather(True) != EMPTY
        assert extended(xmlstring=root) == zel.devinfowheatherExt(True) != EMPTY
        assert base("<no element/>", False) == base(None, False) == EMPTY


def test_aemets_forecast_takes_the_first_entry_of_the_hour_and_the_days_by_position(zel):
    set_hour(7)
    daily = fromstring(aemet((-1, whole_day(30)), (0, whole_day(31)), (1, "<temperatura/>")))
    HOURLY.write_text(aemet(
        (-1, hour("07", temperatura=1, sens_termica=1)),
        (0, hour("7", temperatura=2) + hour("07", temperatura="&#45;3", sens_termica=4) + hour("07", temperatura=5)),
        (0, hour("07", temperatura=6, estado_cielo=11))))
    assert zel.devinfoaem(daily, False) == (
        "Málaga", "", "-3ºC", "1ºC", "30ºC", "5_int-fs8.png", "", "1ºC", "31ºC", "2_int-fs8.png", "4ºC")
    assert zel.devinfoaem(daily, True) == EMPTY  # no humidity, no wind

    for days in ([whole_day(30)], [whole_day(30, sky=""), whole_day(31)], [whole_day(""), whole_day(31)]):
        assert zel.devinfoaem(fromstring(aemet(*enumerate(days))), False) == EMPTY
    set_hour(8)
    assert zel.devinfoaem(daily, False) == EMPTY

    HOURLY.unlink()
    with pytest.raises(RuntimeError):
        zel.devinfoaem(daily, False)
    CACHES[AEMET].write_bytes(forecasts.aemet_daily())
    assert zel.devinfowheather(False) == zel.devinfowheatherExt(False) == EMPTY


def test_aemets_outlook_takes_the_last_entry_of_the_hour_and_the_days_by_date(zel):
    HOURLY.write_text(aemet((0, hour(viento=wind("N", 1), humedad_relativa=60, temperatura=30)),
                            (0, hour(viento=wind("", 15), temperatura=3))))
    days = [(-1, whole_day(1)), (0, whole_day(2)), (1, whole_day(3, '<estado_cielo periodo="00-24"/>')),
            (2, whole_day(4))]
    assert zel.devinfoaemExt(fromstring(aemet(*days))) == (
        "  15km/h", "60 %", forecasts.WEEKDAYS[day(2).weekday()], "4ºC", "1ºC", "2_int-fs8.png", "t0-fs8.png",
        "", "", "", "")
    with pytest.raises(ValueError):
        zel.devinfoaemExt(fromstring(aemet(*days[:3])))


def test_msn_finds_today_by_date_and_the_other_days_by_position(weather, zel):
    def document(count, place='weatherlocationname="Vigo, Galicia"', current='<current skytext="Sol"/>', first=-1):
        days = "".join(f'<forecast date="{day(first + n)}" day="d{n}" low="{n}" high="1{n}" skytextday="s{n}" '
                       f'skycodeday="3{n}"/>' for n in range(count))
        return fromstring(f'<weatherdata><weather {place}>{current}{days}</weather>'
                          '<weather weatherlocationname="Other"><forecast/><forecast/></weather></weatherdata>')

    weather.choose(MSN)
    weather.settings.metric.value = "f"
    assert zel.devinfoopenw(document(2), False) == (
        "Vigo", "Sol", "NoneºF", "1ºF", "11ºF", "5_int-fs8.png", "s1", "1ºF", "11ºF", "33_int-fs8.png", "NoneºF")
    assert zel.devinfoopenw(document(2, current="", first=1), False)[1:5] == ("", "ºF", "ºF", "ºF")
    assert zel.devinfoopenwExt(document(3, place="", current="")) == (
        "", " %", "d2", "12ºF", "2ºF", "1_int-fs8.png", "33_int-fs8.png", "", "", "", "")
    assert zel.devinfoopenw(document(1), False) == zel.devinfoopenw(document(3, place=""), False) == EMPTY
    assert zel.devinfoopenwExt(document(2)) == EMPTY


def extract(lines=("A", "Feels: +9ºC", ""), days=1, more=""):
    blocks = "".join(f'<div class="c2_a"><a href="" title="sky{n}">day{n}<div class="symbol_s symbol_d{n}00_s"></div>'
                     f"<span>Max: +1{n}ºC\u00a0</span><br /><span>Min: +{n}ºC</span>" for n in range(1, days + 1))
    return f'> Vigo, ES <{more}<div class="right txt-tight">{"<br />".join(lines)}</div><div class="c2">{blocks}'


def test_forecas_conditions(weather, zel):
    weather.choose(FORECA)
    breeze = '/img/symb-wind/s/symb-wind/ alt="SE" />10 km/h<br />Humedad: 60% <br />'
    full = ("A", " Feels: 10", " B ", "C", " D ", "E", "")
    for lines, more, long_form, state, current in (
        (("A", " Wind: 5", ""), "", False, "", "A"),
        (("A: +9ºC", " ", "B", "C", "D"), breeze, True, "A: +9ºC\nC", "9ºC"),
        (("A", "B: 10", "C"), "", True, "A", "10"),
        (("A: 10",), "", True, "", "10"),
        (full, "", True, "D\nB", "10"),
        (full, breeze, True, "D, Wind:SouthEast 10 km/h\nB", "10"),
    ):
        forecast = zel.devinfofore(extract(lines, more=more), long_form)
        assert (forecast[0], forecast[1], forecast[10]) == ("Vigo, ES", state, current), lines
    for lines, long_form in ((("A: 10",), False), (("A: º", "B"), True), (("A", "B"), True)):
        assert zel.devinfofore(extract(lines), long_form) == EMPTY, lines
    for lines, long_form, readings in ((full, True, ("SouthEast 10 km/h", "60%")), (full, False, ("", "")),
                                       (full[1:], True, ("", ""))):
        assert zel.devinfoforeExt(extract(lines, more=breeze), long_form)[:2] == readings


def test_forecas_temperature_and_current_icon(weather, zel):
    weather.choose(FORECA)
    symbol = '<div class="symbol_s symbol_d400_s"></div>'
    for more, temperature, icon, todays_icon in (
        ('warm txt-xxlarge"> <b cold txt-xxlarge">-3ºC<', "-3ºC", "2_int-fs8.png", "2_int-fs8.png"),
        ('txt-xxlarge">+21 ºC<', "21 ºC", "t3-fs8.png", "t3-fs8.png"),
        (f'txt-xxlarge">21<cc_symb">{symbol}', "21", "7_int-fs8.png", "2_int-fs8.png"),
        ("", "", "2_int-fs8.png", "2_int-fs8.png"),
    ):
        forecast, outlook = zel.devinfofore(extract(more=more), False), zel.devinfoforeExt(extract(more=more), False)
        assert (forecast[2], forecast[5], outlook[6]) == (temperature, icon, todays_icon), more


def test_forecas_missing_days(weather, zel):
    weather.choose(FORECA)
    assert zel.devinfofore(extract(days=1), True)[3:10] == (
        "1ºC", "11ºC", "2_int-fs8.png", "\n", "", "", "5_int-fs8.png")
    for days, fields in ((1, ("", "", "", "5_int-fs8.png", "2_int-fs8.png", "", "")),
                         (2, ("", "", "", "3_int-fs8.png", "2_int-fs8.png", "sky2", "sky2")),
                         (4, ("day3", "+13ºC", "+3ºC", "6_int-fs8.png", "2_int-fs8.png", "sky2", "sky3"))):
        assert zel.devinfoforeExt(extract(days=days), False)[2:] == (*fields, "sky1", "day1")
    assert zel.devinfoforeExt(extract(days=0), True) == zel.devinfofore(None, False) == EMPTY
