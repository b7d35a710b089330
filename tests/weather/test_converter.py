"""The class: its types, its two outputs and when it polls."""

import pytest

from weather_kit import AEMET, CACHES, FORECA, MSN, PLUGIN, SERVICES, age

NORMAL = 3_720_000


def test_a_type_string_sets_the_type_and_its_flags(zel):
    groups = {
        (False, False): dict(Existe=0, TextoHoy=1, IconoHoy=2, TextoMan=3, IconoMan=4, Lugar=5, Temperatura=6,
                             noExiste=7, Ahora=8, LugarGrados=10, TextoHoyQN=11, TextoManQN=12, TmaxHoy=15, TminHoy=16,
                             lugar=0, **{"": 0}),
        (True, False): dict(TextoHoyExt=1, TextoManExt=3, Sensat=8),
        (True, True): dict(Viento=13, Humedad=14),
        (False, True): dict(TmaxMan=17, TminMan=18, Temax3=19, Temin3=20, Dia3=21, IconDia3=22, Iconet=24,
                            EstadoMan=25, EstadoDia3=26, EstadoHoy=27, Dia1=28),
    }
    for flags, types in groups.items():
        for name, number in types.items():
            converter = zel.wheaterZel(type=name)
            assert (converter.type, (converter.extended, converter.extended2)) == (number, flags), name
    assert (converter.poll_enabled, converter.poll_interval, converter.tmax, converter.dia1) == (True, 30_000, "", "")
    assert (converter.WFTEMP, converter.SENSE) == (6, 30)
    assert zel.wheaterZel.__bases__ == (zel.Poll, zel.Converter, object)


def test_outputs_and_poll_intervals_in_each_situation(weather):
    def look():
        exists, lacks, place = map(weather.converter, ("Existe", "noExiste", "Lugar"))
        return exists.boolean, lacks.boolean, exists.poll_interval, place.text, place.poll_interval

    assert look() == (False, True, 6000, "", 6000)
    weather.fill_cache(AEMET)
    assert look() == (True, False, NORMAL, "Málaga", NORMAL)
    weather.config.misc.tarvoinfobarmeteo.value = False
    assert look() == (False, True, NORMAL, "", 6000)
    del weather.config.misc.tarvoinfobarmeteo
    assert look() == (True, False, NORMAL, "Málaga", NORMAL)
    weather.source.service = None
    assert look() == (False, True, 30_000, "", 30_000)
    del weather.source.service
    assert look() == (False, True, 30_000, "", 30_000)
    (PLUGIN / "plugin.py").unlink()
    assert look() == (False, False, 30_000, "", 30_000)
    assert weather.converter("Lugar").rutapngacu == ""


def test_all_look_again_soon_while_the_temperature_awaits_a_download(weather, zel):
    weather.fill_cache(MSN)
    temperature, place, empty = map(weather.converter, ("Temperatura", "Lugar", "Dia1"))
    age(CACHES[MSN], 3600)
    downloads = []
    zel.devxml = downloads.append
    assert (place.text, place.poll_interval, downloads) == ("Málaga", NORMAL, [])

    assert (temperature.text, temperature.poll_interval, zel.modificando, downloads) == ("21ºC", 7000, True, [6])
    assert place.poll_interval == 7000
    assert (place.text, place.poll_interval, empty.text, empty.poll_interval) == ("Málaga", 7000, "", 6000)

    age(CACHES[MSN], 0)
    assert (temperature.text, temperature.poll_interval, zel.modificando) == ("21ºC", NORMAL, False)
    assert (place.text, place.poll_interval) == ("Málaga", NORMAL)


def test_all_look_again_soon_when_the_cache_has_aged_out_during_standby(weather):
    weather.fill_cache(MSN)
    wind, today, place = map(weather.converter, ("Viento", "TextoHoy", "LugarGrados"))
    age(CACHES[MSN], 3 * 3600)
    assert (wind.text, today.text, place.text) == ("15 km/h Noroeste", " / ", " ")
    assert (wind.poll_interval, today.poll_interval, place.poll_interval) == (7000, 7000, 6000)


def test_a_notice_about_another_type_is_dropped(box, weather):
    weather.fill_cache(AEMET)
    converter, label = weather.converter("Lugar"), box.load("Components.Element").Renderer("Label")
    label.connect(converter)
    for notice, passed in (((converter.CHANGED_SPECIFIC, 6), False), ((converter.CHANGED_SPECIFIC, 5), True),
                           ((converter.CHANGED_POLL,), True)):
        label.text = ""
        converter.changed(notice)
        assert bool(label.text) == passed


def test_a_long_place_is_cut_by_characters_and_keeps_its_letters(weather):
    weather.fill_cache(AEMET)
    for city, shown in (("CAÑADA DE FERRÁNZ", "Cañada de ferránz"),
                        ("CAÑADA DE FERRÁNEZ", "Cañada de ferrán..."),
                        ("ÁVILA, LA", "Ávila"), ("bad \udce1", "Bad \ufffd")):
        weather.settings.aemetEntries[0].city.value = city
        assert weather.text("LugarGrados") == f"{shown} 24º/12º"


def test_of_a_list_of_places_only_the_first_counts(box, weather):
    config = box.load("Components.config")
    places, other = weather.settings.aemetEntries, config.ConfigSubsection()
    other.city, other.ncity = config.ConfigText("SEVILLA"), config.ConfigText("41091")
    places.append(other)
    weather.fill_cache(AEMET)
    assert isinstance(places, config.ConfigSubList) and weather.text("LugarGrados") == "Málaga 24º/12º"


@pytest.mark.parametrize("service, type_string, stored, in_set", [
    (FORECA, "IconDia3", "a.jpg", "a-fs8.png"),
    (AEMET, "IconDia3", "a.jpg", "a.jpg"),
    (AEMET, "Iconet", "storm.gif", "15_int-fs8.png"),
])
def test_an_icon_is_sought_in_the_set_then_beside_it(weather, service, type_string, stored, in_set):
    weather.choose(service)
    weather.module.cargaDatosExt = lambda tipo, extendido: (stored,) * 11
    for path in ("zelwheatherIcons/0-fs8.png", f"wheathericons/{stored}", f"icons/outline/{in_set}"):
        (PLUGIN / path).touch()
        assert weather.text(type_string) == str(PLUGIN / path)


@pytest.mark.parametrize("service", SERVICES.values(), ids=SERVICES)
def test_a_weather_plugin_that_lacks_something_never_ends_the_gui(box, weather, service):
    weather.fill_cache(service)
    weather.go_online()
    plugin = box.load("Plugins.Extensions.zelWeather.plugin")
    for path in (CACHES[service], "/tmp/aemet_h.xml"):
        age(path, 3600)
    del plugin.URLFORECA
    assert weather.text("Temperatura") == "21ºC" and not box.internet.requests()

    plugin.URLFORECA = "http://nowhere"
    box.tool("wget", "exit 1")
    for name in ("icons", "metric", "Entries", "foreEntries", "aemetEntries", "foreentriescount", "default"):
        delattr(weather.settings, name)
        assert weather.text("Temperatura") in ("21ºC", "")
        box.choose("Weather")
        box.press("exit")
    del weather.config.plugins.zelWeatherPlugin
    assert (weather.text("Temperatura"), weather.converter("Existe").boolean) == ("", False)
