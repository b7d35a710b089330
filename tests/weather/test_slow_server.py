"""AEMET's requests block the GUI. This takes as long as their limits, and so has a file to itself."""

import time

from receiver import forecasts
from weather_kit import AEMET, HOURLY, MINUTE, age


def test_a_server_that_drips_or_stalls_is_left_and_not_asked_again_for_a_minute(box, weather):
    weather.fill_cache(AEMET)
    weather.go_online()
    age(HOURLY, 3600)
    box.internet.serve(forecasts.AEMET_DAILY, forecasts.aemet_daily(), fault="drip")
    box.internet.serve(forecasts.AEMET_HOURLY, "", fault="stall")
    start = time.monotonic()
    assert weather.text("Temperatura") == "21ºC"
    assert time.monotonic() - start < 20 and not weather.running("wget")

    weather.install(forecasts.aemet_daily())  # no download is pending now
    for address in (forecasts.AEMET_DAILY, forecasts.AEMET_HOURLY):
        box.internet.serve(address, forecasts.at(address))
    assert (weather.text("Temperatura"), len(box.internet.requests())) == ("21ºC", 2)
    box.wait(MINUTE + 1000)
    assert (weather.text("Temperatura"), len(box.internet.requests())) == ("21ºC", 4)
    assert not weather.module.sinovalido()
