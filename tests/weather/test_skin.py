"""A skin with all thirty types, from an empty /tmp on."""

import os

import pytest

from receiver import forecasts
from weather_kit import ADDRESSES, AEMET, DOCUMENTS, FORECA, MINUTE, MSN, SERVICES, Weather, day, set_hour

SUN, CLOUD, RAIN = (f"icons/outline/{number}_int-fs8.png" for number in (1, 6, 12))
WARM = "wheathericons/t3-fs8.png"


def expected(service):
    """One value for all services, or one each for AEMET, Foreca and MSN weather."""
    table = {
        "Existe": True, "noExiste": False, "Lugar": "Málaga", "LugarGrados": "Málaga 24º/12º",
        "Temperatura": "21ºC", "Ahora": ("20ºC", "Despejado", "20ºC"), "Sensat": "20ºC",
        "Viento": ("NO 15km/h", "NorthWest 15 km/h", "15 km/h Noroeste"), "Humedad": ("45 %", "45%", "45 %"),
        "Iconet": (WARM, SUN, CLOUD),
        "Dia1": ("", "Hoy", ""), "EstadoHoy": ("", "Despejado", ""), "IconoHoy": SUN,
        "TmaxHoy": "24ºC", "TminHoy": "12ºC", "TextoHoy": "24ºC / 12ºC", "TextoHoyQN": "24ºC\n12ºC",
        "TextoHoyExt": tuple(f"{state}\nMax:24ºC / Min:12ºC" for state in (
            "Humedad: 45%\nViento: 15 km/h", "Humedad: 45%, Wind:NorthWest 15 km/h\nBarómetro: 1018 hPa",
            "Despejado")),
        "EstadoMan": ("Nuboso", "Nuboso", ""), "IconoMan": CLOUD, "TmaxMan": "22ºC", "TminMan": "11ºC",
        "TextoMan": tuple(f"{state}\n22ºC / 11ºC" for state in ("", "Mañana", "Nuboso")),
        "TextoManQN": "22ºC\n11ºC",
        "TextoManExt": tuple(f"{state}Nuboso\nMax:22ºC / Min:11ºC" for state in ("Mañana\n", "Mañana\n", "")),
        "Dia3": forecasts.WEEKDAYS[day(2).weekday()], "EstadoDia3": ("", "Lluvia débil", ""), "IconDia3": RAIN,
        "Temax3": ("17ºC", "+17ºC", "17ºC"), "Temin3": ("9ºC", "+9ºC", "9ºC"),
    }
    assert len(table) == 30
    return {name: value[service] if isinstance(value, tuple) else value for name, value in table.items()}


@pytest.mark.parametrize("service", SERVICES.values(), ids=SERVICES)
def test_main_road_through_ping_download_and_cache_to_the_next_hour(box, weather, monkeypatch, service):
    weather.choose(service)
    box.choose("Weather")
    assert weather.showing() == {"noExiste"}
    box.wait(MINUTE)
    assert weather.shown() == expected(service)

    monkeypatch.setattr(forecasts, "WEEK", [(sky, maximum + 10, minimum) for sky, maximum, minimum in forecasts.WEEK])
    box.internet.serve(ADDRESSES[service], DOCUMENTS[service]())
    requests = box.internet.requests()
    box.wait(60 * MINUTE)
    assert box.internet.requests() == requests
    box.wait(3 * MINUTE)
    shown = weather.shown()
    assert (shown["TmaxHoy"], shown["TmaxMan"], shown["Temax3"].lstrip("+")) == ("34ºC", "32ºC", "27ºC")
    assert not weather.module.modificando and not weather.running("wget")


def test_follows_the_language_the_unit_and_a_change_of_service(box, weather):
    box.restart(language="es_ES")
    set_hour(12)
    weather = Weather(box)
    weather.settings.metric.value = "f"
    box.choose("Weather")
    for key, service, text in (("green", FORECA, "Máx:75ºF / Mín:54ºF"), ("yellow", MSN, "Máx:75ºF / Mín:54ºF"),
                               ("red", AEMET, "Máx:24ºC / Mín:12ºC")):
        box.press(key)
        box.wait(MINUTE)
        assert weather.shown()["TextoHoyExt"].endswith(text)
        assert (weather.shown()["Viento"] == "NorOeste 15 km/h") == (service == FORECA)
    assert any("culture=es-ES" in request for request in box.internet.requests())
    assert (weather.module._("Main menu"), weather.module._("unknown")) == ("Menú principal", "unknown")
    os.environ["LANGUAGE"] = "en"  # as gettext does, the catalogue follows the language of the moment
    assert weather.module._("Main menu") == "Main menu"
