import os
import time

import pytest

from weather_kit import Weather, set_hour


@pytest.fixture
def weather(box):
    """At half past twelve, with an empty /tmp."""
    set_hour(12)
    yield Weather(box)
    os.environ.pop("TZ", None)
    time.tzset()


@pytest.fixture
def zel(weather):
    return weather.module
