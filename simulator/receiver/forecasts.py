"""The three weather services' documents, in their real shape: a week's forecast for Málaga, from today on."""

from datetime import date, timedelta
from typing import NamedTuple

AEMET_DAILY = "www.aemet.es/xml/municipios/"
AEMET_HOURLY = "www.aemet.es/xml/municipios_h/"
FORECA = "www.foreca.es/"
MSN = "weather.service.msn.com/data.aspx"


class Sky(NamedTuple):
    words: str
    aemet: str
    foreca: str
    msn: str


CLEAR = Sky("Despejado", "11", "d000", "32")
CLOUDY = Sky("Nuboso", "14", "d300", "28")
RAIN = Sky("Lluvia débil", "26", "d430", "6")

WEEK = [(CLEAR, 24, 12), (CLOUDY, 22, 11), (RAIN, 17, 9), (RAIN, 16, 8), (CLOUDY, 18, 9), (CLEAR, 21, 10),
        (CLEAR, 23, 12)]  # sky, maximum, minimum
WEEKDAYS = ("Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo")


def at(address):
    """What a service answers for the host and path `address`, or None."""
    if address.startswith(FORECA):
        return foreca(fahrenheit="quick_units=us" in address)
    if address.startswith(MSN):
        return msn(fahrenheit="weadegreetype=f" in address)
    if address.startswith(AEMET_DAILY):
        return aemet_daily()
    return aemet_hourly() if address.startswith(AEMET_HOURLY) else None


def _week(count):
    return [(date.today() + timedelta(offset), *day) for offset, day in enumerate(WEEK[:count])]


def _degrees(celsius, fahrenheit):
    return round(celsius * 1.8 + 32) if fahrenheit else celsius


def _aemet(days):
    body = "".join(f'\t\t<dia fecha="{day}">\n' + "".join(f"\t\t\t{line}\n" for line in lines) + "\t\t</dia>\n"
                   for day, lines in days)
    return f"""<?xml version="1.0" encoding="ISO-8859-15"?>
<root id="29067" version="1.0" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
\t<origen>
\t\t<productor>Agencia Estatal de Meteorología - AEMET. Gobierno de España</productor>
\t\t<language>es</language>
\t\t<copyright>© Datos de muestra: no son una predicción.</copyright>
\t</origen>
\t<elaborado>{date.today()}T00:00:00</elaborado>
\t<nombre>Málaga</nombre>
\t<provincia>Málaga</provincia>
\t<prediccion>
{body}\t</prediccion>
</root>
""".encode("iso-8859-15")


def _nested(opening, *children):
    return [f"<{opening}>", *(f"\t{child}" for child in children), f"</{opening.split()[0]}>"]


def _wind(period):
    return _nested(f"viento{period}", "<direccion>NO</direccion>", "<velocidad>15</velocidad>")


def _daily_lines(offset, sky, maximum, minimum):
    """The further off a day is, the fewer its periods. Today's whole day is partly past, and so left empty."""
    spans = ("00-24", "00-12", "12-24", "00-06", "06-12", "12-18", "18-24")[: (7, 7, 3, 3, 0, 0, 0)[offset]]
    periods = [f' periodo="{span}"' for span in spans] or [""]
    for name, value in (("prob_precipitacion", 80 if sky is RAIN else 0), ("cota_nieve_prov", ""), ("racha_max", "")):
        yield from (f"<{name}{period}>{value}</{name}>" for period in periods)
    for index, period in enumerate(periods):
        words, code = ("", "") if offset == index == 0 else (sky.words, sky.aemet)
        yield f'<estado_cielo{period} descripcion="{words}">{code}</estado_cielo>'
    for period in periods:
        yield from _wind(period)
    for name, high, low in (("temperatura", maximum, minimum), ("sens_termica", maximum - 1, minimum - 1),
                            ("humedad_relativa", 85, 40)):
        samples = (f'<dato hora="{hour:02}">{(high + low) // 2}</dato>' for hour in (6, 12, 18, 24) if offset < 2)
        yield from _nested(name, f"<maxima>{high}</maxima>", f"<minima>{low}</minima>", *samples)
    yield "<uv_max>4</uv_max>"


def _hourly_lines(sky, maximum, minimum):
    """Warmest at three in the afternoon."""
    hours = {f' periodo="{hour:02}"': hour for hour in range(24)}
    for period, hour in hours.items():
        night = "" if 7 <= hour < 21 else "n"
        yield f'<estado_cielo{period} descripcion="{sky.words}">{sky.aemet}{night}</estado_cielo>'
    for name in ("precipitacion", "nieve"):
        yield from (f"<{name}{period}>0</{name}>" for period in hours)
    for name, peak in (("temperatura", maximum), ("sens_termica", maximum - 1)):
        yield from (f"<{name}{period}>{max(minimum, peak - abs(hour - 15))}</{name}>" for period, hour in hours.items())
    yield from (f"<humedad_relativa{period}>45</humedad_relativa>" for period in hours)
    for period in hours:
        yield from _wind(period)
        yield f"<racha_max{period}>25</racha_max>"


def aemet_daily():
    return _aemet((day, _daily_lines(offset, *weather)) for offset, (day, *weather) in enumerate(_week(7)))


def aemet_hourly():
    return _aemet((day, _hourly_lines(*weather)) for day, *weather in _week(2))


def foreca(fahrenheit=False):
    def signed(celsius):
        return f"<strong>{_degrees(celsius, fahrenheit):+}&deg;</strong>"

    names = ("Hoy", "Mañana", WEEKDAYS[(date.today().weekday() + 2) % 7])
    days = "".join(f"""
\t<div class="c2_a">
\t\t<a href="/Spain/Malaga?details={day:%Y%m%d}" title="{sky.words}">
\t\t\t<strong>{name}</strong><br />
\t\t\t<div class="symbol_50x50d symbol_{sky.foreca}_50x50"></div>
\t\t\t<span>Máx: {signed(maximum)}</span><br />
\t\t\t<span>Mín: {signed(minimum)}</span>
\t\t</a>
\t</div>""" for name, (day, sky, maximum, minimum) in zip(names, _week(3)))
    return f"""<!DOCTYPE html>
<html lang="es">
<head><meta charset="utf-8"><title>El tiempo en Málaga</title></head>
<body>
<h1 class="entry-title">Málaga, España</h1>
<div class="c1">
\t<div class="symbol_70x70d symbol_{CLEAR.foreca}_70x70 cc_symb"></div>
\t<div class="left">
\t\t<span class="warm txt-xxlarge">{signed(21)}</span><br />
\t\t<img src="/img/symb-wind/315.gif" srcset="/s/symb-wind/315.png 2x" alt="NW" /><strong>15 km/h</strong><br />
\t</div>
\t<div class="right txt-tight">
\t\t{CLEAR.words}<br />
\t\tSensación térmica: {signed(20)}<br />
\t\tBarómetro: <strong>1018 hPa</strong><br />
\t\tPunto de rocío: {signed(9)}<br />
\t\tHumedad: <strong>45%</strong><br />
\t\tVisibilidad: <strong>10 km</strong><br />
\t\t<br />
\t\tSalida del sol: <strong>07:52</strong><br />
\t\tPuesta del sol: <strong>19:31</strong><br />
\t</div>
</div>
<div class="c2">{days}
</div>
<div class="datecopy">Datos de muestra del {date.today():%d.%m.%Y}</div>
</body>
</html>
""".encode()


def msn(fahrenheit=False):
    days = "".join(
        f'<forecast low="{_degrees(minimum, fahrenheit)}" high="{_degrees(maximum, fahrenheit)}" '
        f'skycodeday="{sky.msn}" skytextday="{sky.words}" date="{day}" day="{WEEKDAYS[day.weekday()]}" '
        f'shortday="{WEEKDAYS[day.weekday()][:3]}" precip="{80 if sky is RAIN else 0}" />'
        for day, sky, maximum, minimum in _week(5))
    return (
        '<?xml version="1.0"?><weatherdata xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
        '<weather weatherlocationcode="wc:29067" weatherlocationname="Málaga, España" lat="36.72" long="-4.42" '
        f'timezone="1" alert="" degreetype="{"F" if fahrenheit else "C"}">'
        f'<current temperature="{_degrees(21, fahrenheit)}" skycode="{CLEAR.msn}" skytext="{CLEAR.words}" '
        f'date="{date.today()}" observationpoint="Málaga" feelslike="{_degrees(20, fahrenheit)}" humidity="45" '
        'winddisplay="15 km/h Noroeste" windspeed="15 km/h" />'
        f'{days}<toolbar timewindow="60" /></weather></weatherdata>').encode()
