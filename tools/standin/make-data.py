#!/usr/bin/env python3
"""Writes the stand-in's canned answers into data/places/ and the index data/places.json.

Run it after changing a place below; the generated files are committed, the build only
compiles them in. Dates are placeholders that the stand-in fills when it serves:
{{day+N}} is the local date N days from today (yyyy-mm-dd), {{now-M}} the UTC time
M minutes ago, whole minutes (yyyy-mm-ddThh:mm:ss).
"""

import json
import os
import shutil
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")

# (number, German description as the service writes it with lang=de, icon code)
CONDITIONS = {
    "clear": (800, "Klarer Himmel", "01"),
    "few": (801, "Ein paar Wolken", "02"),
    "scattered": (802, "Mäßig bewölkt", "03"),
    "broken": (803, "Überwiegend bewölkt", "04"),
    "overcast": (804, "Bedeckt", "04"),
    "shower": (520, "Leichte Regenschauer", "09"),
    "lightrain": (500, "Leichter Regen", "10"),
    "rain": (501, "Mäßiger Regen", "10"),
    "thunder": (211, "Gewitter", "11"),
    "snow": (600, "Mäßiger Schnee", "13"),
    "mist": (741, "Nebel", "50"),
}
CLOUDS = {"clear": 0, "few": 20, "scattered": 40, "broken": 75, "overcast": 100, "shower": 75,
          "lightrain": 90, "rain": 100, "thunder": 100, "snow": 100, "mist": 90}
RAIN = {"shower": 2.4, "lightrain": 1.3, "rain": 6.8, "thunder": 11.2, "snow": 3.5}

# The service's wind names by speed (m/s), and a speed within each band.
WIND_SPEED = {"Calm": 0.3, "Light breeze": 2.4, "Gentle Breeze": 4.1, "Moderate breeze": 6.3,
              "Fresh Breeze": 9.2, "Strong breeze": 11.9}

DIRECTIONS = [(0, "N", "North"), (45, "NE", "NorthEast"), (90, "E", "East"), (135, "SE", "SouthEast"),
              (180, "S", "South"), (225, "SW", "Southwest"), (240, "WSW", "West-southwest"),
              (270, "W", "West"), (315, "NW", "Northwest")]


def num(value):
    """A number as the service writes it: no trailing zeros, at most two decimals."""
    text = f"{round(value, 2):.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def fahrenheit(celsius):
    return celsius * 9 / 5 + 32


def mph(mps):
    return mps * 2.23694


@dataclass
class Current:
    temp: object  # a number, or a text the client cannot read as one
    tmin: float
    tmax: float
    feels: float
    humidity: int
    pressure: int
    wind: str
    direction: int
    condition: str
    gust: float = 0.0
    visibility: int = 10000
    # precipitation: None = dry ("no"); (mode, value) = raining; (mode, None) = mode only
    precip: object = None
    night: bool = False


@dataclass
class Place:
    id: int
    name: str
    country: str
    lon: float
    lat: float
    rise: str
    set: str
    current: Current
    days: int = 16
    base: float = 14.0  # mean day temperature of the forecast, °C
    winds: list = field(default_factory=lambda: ["Gentle Breeze", "Light breeze", "Moderate breeze"])
    weathers: list = field(default_factory=lambda: ["few", "scattered", "lightrain", "clear", "broken"])
    timezone: int = 3600  # seconds east of UTC, as the answers give it
    # Start of the 5-day forecast's 3-hour entries (UTC, day offset and hour) and their count.
    steps_from: tuple = (0, 0)
    steps: int = 40


def direction(deg):
    return next(d for d in DIRECTIONS if d[0] == deg)


PLACES = {
    "koblenz": Place(2886242, "Koblenz", "DE", 7.5943, 50.3536, "06:12:35", "18:41:08",
                     Current(18.4, 16.9, 20.1, 17.9, 64, 1016, "Gentle Breeze", 240, "scattered", gust=6.2),
                     base=17.0,
                     winds=["Gentle Breeze", "Light breeze", "Moderate breeze", "Calm", "Strong breeze",
                            "Fresh Breeze"],
                     weathers=["few", "scattered", "lightrain", "clear", "broken", "rain", "thunder",
                               "overcast", "shower", "mist"]),
    "ffm": Place(2925533, "Frankfurt am Main", "DE", 8.6842, 50.1155, "06:10:12", "18:40:55",
                 Current(19.2, 17.8, 21.0, 18.8, 58, 1017, "Light breeze", 225, "few", gust=3.9), base=18.0),
    "ffm-westend": Place(2812482, "Frankfurt am Main Westend", "DE", 8.6573, 50.1213, "06:10:18",
                         "18:41:02", Current(19.0, 17.5, 20.8, 18.6, 59, 1017, "Light breeze", 225, "few")),
    "ffo": Place(2925629, "Frankfurt (Oder)", "DE", 14.5506, 52.3471, "05:42:50", "18:18:21",
                 Current(15.6, 14.2, 17.3, 15.0, 71, 1012, "Moderate breeze", 270, "overcast", gust=9.4),
                 base=15.0),
    "frankfurt-de": Place(2925535, "Frankfurt", "DE", 7.9667, 49.9833, "06:13:24", "18:43:40",
                          Current(18.1, 16.5, 19.7, 17.6, 62, 1016, "Light breeze", 240, "scattered")),
    "frankfurt-us": Place(4292188, "Frankfurt", "US", -84.8733, 38.2009, "11:26:03", "23:32:47",
                          Current(24.3, 22.1, 26.0, 24.6, 55, 1019, "Gentle Breeze", 180, "clear")),
    "koeln": Place(2886243, "Köln", "DE", 6.9496, 50.9333, "06:15:06", "18:43:59",
                   Current(16.3, 15.1, 17.4, 16.0, 82, 1009, "Fresh Breeze", 270, "lightrain", gust=14.1,
                           visibility=7000, precip=("rain", 0.42)), base=15.5,
                   weathers=["lightrain", "rain", "overcast", "shower", "scattered"]),
    "muenchen": Place(2867715, "München", "DE", 11.5755, 48.1374, "05:58:44", "18:31:30",
                      Current(12.7, 10.9, 14.2, 11.8, 76, 1021, "Calm", 0, "clear", night=True), base=13.0,
                      winds=["Calm", "Light breeze", "Gentle Breeze"],
                      weathers=["clear", "few", "mist", "snow", "scattered"]),
    "duesseldorf": Place(2934246, "Düsseldorf", "DE", 6.7763, 51.2217, "06:15:52", "18:44:21",
                         Current(17.0, 15.8, 18.2, 16.7, 69, 1011, "Moderate breeze", 315, "broken",
                                 gust=8.8), base=16.0),
    "bad-ems": Place(2953357, "Bad Ems", "DE", 7.7158, 50.3352, "06:12:10", "18:40:39",
                     Current(17.6, 16.0, 19.2, 17.2, 66, 1016, "Light breeze", 225, "few"), base=16.5),
    "kurzdorf": Place(2881742, "Kurzdorf", "DE", 9.2311, 49.4122, "06:06:44", "18:37:15",
                      Current(16.9, 15.2, 18.4, 16.5, 61, 1015, "Gentle Breeze", 240, "scattered"), days=7),
    "unterfailedbrook": Place(2812999, "Unterfailedbrook", "DE", 8.1117, 51.0051, "06:09:40", "18:39:01",
                              Current(15.0, 13.9, 16.1, 14.5, 70, 1013, "Light breeze", 270, "overcast")),
    "nieselheim": Place(2863517, "Nieselheim", "DE", 8.4021, 50.6612, "06:08:33", "18:38:20",
                        Current(11.8, 10.6, 12.9, 10.9, 93, 1008, "Light breeze", 270, "lightrain",
                                visibility=4000, precip=("rain", None)),
                        weathers=["lightrain", "shower", "overcast"]),
    # West of UTC: its short 5-day answer starts in the evening, UTC, so its four entries fall
    # into two days of its own calendar (three, then one) but the other way round in UTC.
    "bangor": Place(4957280, "Bangor", "US", -68.7778, 44.8012, "09:32:11", "23:58:40",
                    Current(9.4, 8.1, 10.6, 7.9, 71, 1018, "Light breeze", 315, "few"), base=8.0,
                    timezone=-18000, steps_from=(0, 21), steps=4),
    "kaputtzahl": Place(2891122, "Kaputtzahl", "DE", 9.7345, 51.5319, "06:03:21", "18:33:48",
                        Current("warm", 14.0, 17.2, 15.1, 67, 1014, "Gentle Breeze", 180, "few")),
}

# Folders of answers. names: the texts that find the folder's answers (case, blanks around
# the text and around commas, and umlauts written as ae/oe/ue/ss do not matter); each name
# also works followed by ", " and one of the countries. find: the places of the place search
# answer in order (None: an answer without "list"); weather: the place of the current weather
# and forecast answers (None: no such answers, the service says "city not found").
GERMANY = ["DE", "Germany", "Deutschland"]
FOLDERS = [
    ("koblenz", ["Koblenz", "Coblenz"], GERMANY, ["koblenz"], "koblenz"),
    ("frankfurt", ["Frankfurt"], [], ["ffm", "ffo", "frankfurt-de", "frankfurt-us"], None),
    ("frankfurt-am-main", ["Frankfurt am Main"], GERMANY, ["ffm", "ffm-westend"], "ffm"),
    ("frankfurt-oder", ["Frankfurt (Oder)", "Frankfurt/Oder"], GERMANY, ["ffo"], "ffo"),
    ("koeln", ["Köln", "Cologne"], GERMANY, ["koeln"], "koeln"),
    ("muenchen", ["München", "Munich"], GERMANY, ["muenchen"], "muenchen"),
    ("duesseldorf", ["Düsseldorf"], GERMANY, ["duesseldorf"], "duesseldorf"),
    ("bad-ems", ["Bad Ems"], GERMANY, ["bad-ems"], "bad-ems"),
    ("kurzdorf", ["Kurzdorf"], GERMANY, ["kurzdorf"], "kurzdorf"),
    ("failedtown", ["Failedtown"], GERMANY, ["unterfailedbrook"], None),
    ("ohneliste", ["Ohneliste"], GERMANY, None, None),
    ("leerliste", ["Leerliste"], GERMANY, [], None),
    ("nieselheim", ["Nieselheim"], GERMANY, ["nieselheim"], "nieselheim"),
    ("kaputtzahl", ["Kaputtzahl"], GERMANY, ["kaputtzahl"], "kaputtzahl"),
    ("bangor", ["Bangor"], ["US", "United States"], ["bangor"], "bangor"),
]

# A long place list for the client benchmark: fifty places found by "Fuenfzig".
for number in range(50):
    PLACES[f"fuenfzig-{number}"] = Place(
        3100000 + number, f"Fünfzighausen {number + 1}", "DE", round(6.0 + number * 0.13, 4),
        round(47.5 + number * 0.09, 4), "06:10:00", "18:40:00",
        Current(15.0 + number % 7, 13.0, 17.0, 14.5, 60, 1015, "Light breeze", 225, "few"))
FOLDERS.append(("fuenfzig", ["Fuenfzig"], [], [f"fuenfzig-{n}" for n in range(50)], None))

XML_DECL = '<?xml version="1.0" encoding="UTF-8"?>\n'


def attrs(**values):
    return "".join(f' {k.rstrip("_")}="{v}"' for k, v in values.items())


def temp_value(value, imperial):
    if isinstance(value, str):
        return value
    return num(fahrenheit(value) if imperial else value)


def speed_value(value, imperial):
    return num(mph(value) if imperial else value)


def precipitation_element(precip):
    if precip is None:
        return '<precipitation mode="no"/>'
    mode, value = precip
    if value is None:
        return f'<precipitation mode="{mode}"/>'
    return f'<precipitation value="{num(value)}" mode="{mode}" unit="1h"/>'


def icon(condition, night):
    return CONDITIONS[condition][2] + ("n" if night else "d")


def find_item(p):
    c = p.current
    number, text, _ = CONDITIONS[c.condition]
    deg, code, dname = direction(c.direction)
    kelvin = (lambda t: t if isinstance(t, str) else num(t + 273.15))
    return (
        "    <item>\n"
        f'      <city{attrs(id=p.id, name=p.name)}>\n'
        f'        <coord lon="{p.lon}" lat="{p.lat}"/>\n'
        f"        <country>{p.country}</country>\n"
        f'        <sun rise="{{{{day+0}}}}T{p.rise}" set="{{{{day+0}}}}T{p.set}"/>\n'
        "      </city>\n"
        f'      <temperature{attrs(value=kelvin(c.temp), min=kelvin(c.tmin), max=kelvin(c.tmax), unit="kelvin")}/>\n'
        f'      <humidity value="{c.humidity}" unit="%"/>\n'
        f'      <pressure value="{c.pressure}" unit="hPa"/>\n'
        "      <wind>\n"
        f'        <speed value="{num(c.wind_speed)}" name="{c.wind}"/>\n'
        f'        <direction value="{deg}" code="{code}" name="{dname}"/>\n'
        "      </wind>\n"
        f'      <clouds value="{CLOUDS[c.condition]}" name="{text}"/>\n'
        f"      {precipitation_element(c.precip)}\n"
        f'      <weather number="{number}" value="{text}" icon="{icon(c.condition, c.night)}"/>\n'
        '      <lastupdate value="{{now-10}}"/>\n'
        "    </item>\n")


def find_answer(keys):
    head = XML_DECL + "<cities>\n  <calctime>0.0154</calctime>\n"
    if keys is None:
        return head + "  <count>0</count>\n  <mode>name</mode>\n</cities>\n"
    items = "".join(find_item(PLACES[k]) for k in keys)
    body = f"  <list>\n{items}  </list>\n" if keys else "  <list/>\n"
    return head + f"  <count>{len(keys)}</count>\n  <mode>name</mode>\n" + body + "</cities>\n"


def weather_answer(p, imperial):
    c = p.current
    number, text, _ = CONDITIONS[c.condition]
    deg, code, dname = direction(c.direction)
    unit = "fahrenheit" if imperial else "celsius"
    speed_unit = "mph" if imperial else "m/s"
    gust = f'    <gusts value="{speed_value(c.gust, imperial)}"/>\n' if c.gust else "    <gusts/>\n"
    return (
        XML_DECL + "<current>\n"
        f'  <city{attrs(id=p.id, name=p.name)}>\n'
        f'    <coord lon="{p.lon}" lat="{p.lat}"/>\n'
        f"    <country>{p.country}</country>\n"
        f"    <timezone>{p.timezone}</timezone>\n"
        f'    <sun rise="{{{{day+0}}}}T{p.rise}" set="{{{{day+0}}}}T{p.set}"/>\n'
        "  </city>\n"
        f'  <temperature value="{temp_value(c.temp, imperial)}" min="{temp_value(c.tmin, imperial)}" '
        f'max="{temp_value(c.tmax, imperial)}" unit="{unit}"/>\n'
        f'  <feels_like value="{temp_value(c.feels, imperial)}" unit="{unit}"/>\n'
        f'  <humidity value="{c.humidity}" unit="%"/>\n'
        f'  <pressure value="{c.pressure}" unit="hPa"/>\n'
        "  <wind>\n"
        f'    <speed value="{speed_value(c.wind_speed, imperial)}" unit="{speed_unit}" name="{c.wind}"/>\n'
        + gust +
        f'    <direction value="{deg}" code="{code}" name="{dname}"/>\n'
        "  </wind>\n"
        f'  <clouds value="{CLOUDS[c.condition]}" name="{text}"/>\n'
        f'  <visibility value="{c.visibility}"/>\n'
        f"  {precipitation_element(c.precip)}\n"
        f'  <weather number="{number}" value="{text}" icon="{icon(c.condition, c.night)}"/>\n'
        '  <lastupdate value="{{now-10}}"/>\n'
        "</current>\n")


# Day-to-day swing of the forecast's day temperature around the place's mean, °C.
SWING = [0.0, 1.2, 2.1, -0.8, -2.4, -1.1, 0.6, 1.9, 3.0, 1.4, -0.3, -1.7, -2.9, -0.9, 0.8, 2.2]


def forecast_day(p, i, imperial):
    condition = p.weathers[i % len(p.weathers)]
    number, text, code = CONDITIONS[condition]
    wind = p.winds[i % len(p.winds)]
    speed = WIND_SPEED[wind] + (i % 3) * 0.1
    deg, dcode, dname = DIRECTIONS[(i * 2) % len(DIRECTIONS)]
    day = p.base + SWING[i % len(SWING)]
    t = {"day": day, "min": day - 6.3, "max": day + 1.8, "night": day - 5.1, "eve": day - 1.4,
         "morn": day - 4.6}
    feels = {k: v - 0.7 for k, v in t.items() if k in ("day", "night", "eve", "morn")}
    unit = "fahrenheit" if imperial else "celsius"
    speed_unit = "mph" if imperial else "m/s"
    rain = RAIN.get(condition)
    if rain is None:
        precip = "<precipitation/>"
    else:
        ptype = "snow" if condition == "snow" else "rain"
        precip = f'<precipitation value="{num(rain + i * 0.05)}" type="{ptype}"/>'
    moon_phase = num(((i * 0.034) + 0.12) % 1)
    temps = " ".join(f'{k}="{temp_value(v, imperial)}"' for k, v in t.items())
    feels_text = " ".join(f'{k}="{temp_value(v, imperial)}"' for k, v in feels.items())
    return (
        f'    <time day="{{{{day+{i}}}}}">\n'
        f'      <sun rise="{{{{day+{i}}}}}T{p.rise}" set="{{{{day+{i}}}}}T{p.set}"/>\n'
        f'      <moon rise="{{{{day+{i}}}}}T17:{10 + i:02d}:00" set="{{{{day+{i + 1}}}}}T03:{20 + i:02d}:00" '
        f'phase="{moon_phase}"/>\n'
        f'      <symbol number="{number}" name="{text}" var="{code}d"/>\n'
        f"      {precip}\n"
        f'      <windDirection deg="{deg}" code="{dcode}" name="{dname}"/>\n'
        f'      <windSpeed mps="{speed_value(speed, imperial)}" unit="{speed_unit}" name="{wind}"/>\n'
        f'      <windGust gust="{speed_value(speed * 1.6, imperial)}" unit="{speed_unit}"/>\n'
        f"      <temperature {temps}/>\n"
        f'      <feels_like {feels_text} unit="{unit}"/>\n'
        f'      <pressure unit="hPa" value="{1010 + (i * 3) % 14}"/>\n'
        f'      <humidity value="{55 + (i * 7) % 40}" unit="%"/>\n'
        f'      <clouds value="{text}" all="{CLOUDS[condition]}" unit="%"/>\n'
        "    </time>\n")


def forecast_document(p, entries, calctime):
    """A forecast answer around its entries; the daily and the 5-day forecast share it."""
    return (
        XML_DECL + "<weatherdata>\n"
        "  <location>\n"
        f"    <name>{p.name}</name>\n"
        "    <type/>\n"
        f"    <country>{p.country}</country>\n"
        f"    <timezone>{p.timezone}</timezone>\n"
        f'    <location altitude="0" latitude="{p.lat}" longitude="{p.lon}" geobase="geonames" '
        f'geobaseid="{p.id}"/>\n'
        "  </location>\n"
        "  <credit/>\n"
        f"  <meta>\n    <lastupdate/>\n    <calctime>{calctime}</calctime>\n    <nextupdate/>\n  </meta>\n"
        f'  <sun rise="{{{{day+0}}}}T{p.rise}" set="{{{{day+0}}}}T{p.set}"/>\n'
        f"  <forecast>\n{entries}  </forecast>\n"
        "</weatherdata>\n")


def forecast_answer(p, imperial):
    return forecast_document(p, "".join(forecast_day(p, i, imperial) for i in range(p.days)), "0.0087")


# Day temperature's course over the eight 3-hour steps from midnight UTC, °C from the day's value.
DIURNAL = [-4.0, -4.8, -3.5, 0.5, 2.8, 3.2, 0.8, -2.1]


def forecast_step(p, k, imperial):
    """Entry k of the 5-day forecast: 3 hours from steps_from plus 3k hours, UTC."""
    start_day, start_hour = p.steps_from
    hours = start_hour + 3 * k
    day, hour = start_day + hours // 24, hours % 24
    end_day, end_hour = day + (hour + 3) // 24, (hour + 3) % 24
    condition = p.weathers[day % len(p.weathers)]
    number, text, code = CONDITIONS[condition]
    night = hour >= 18 or hour < 3
    wind = p.winds[(day + k) % len(p.winds)]
    speed = WIND_SPEED[wind] + (k % 4) * 0.1
    deg, dcode, dname = DIRECTIONS[(day + k) % len(DIRECTIONS)]
    if k % 8 == 5:
        # Real answers leave a calm direction's code and name empty.
        dcode, dname = "", ""
    value = p.base + SWING[day % len(SWING)] + DIURNAL[hour // 3]
    unit = "fahrenheit" if imperial else "celsius"
    speed_unit = "mph" if imperial else "m/s"
    rain = RAIN.get(condition)
    if rain is None or hour in (0, 3):
        precip = f'<precipitation probability="{num(0.05 * (k % 3))}"/>'
    else:
        ptype = "snow" if condition == "snow" else "rain"
        precip = (f'<precipitation probability="0.{60 + k % 30}" unit="3h" value="{num(rain / 6 + k * 0.01)}" '
                  f'type="{ptype}"/>')
    temp = lambda v: temp_value(v, imperial)
    return (
        f'    <time from="{{{{day+{day}}}}}T{hour:02d}:00:00" to="{{{{day+{end_day}}}}}T{end_hour:02d}:00:00">\n'
        f'      <symbol number="{number}" name="{text}" var="{code}{"n" if night else "d"}"/>\n'
        f"      {precip}\n"
        f'      <windDirection deg="{deg}" code="{dcode}" name="{dname}"/>\n'
        f'      <windSpeed mps="{speed_value(speed, imperial)}" unit="{speed_unit}" name="{wind}"/>\n'
        f'      <windGust gust="{speed_value(speed * 1.5, imperial)}" unit="{speed_unit}"/>\n'
        f'      <temperature unit="{unit}" value="{temp(value)}" min="{temp(value - 0.4)}" max="{temp(value + 0.3)}"/>\n'
        f'      <feels_like value="{temp(value - 0.8)}" unit="{unit}"/>\n'
        f'      <pressure unit="hPa" value="{1012 + (day * 3 + k) % 9}"/>\n'
        f'      <humidity value="{60 + (k * 5) % 35}" unit="%"/>\n'
        f'      <clouds value="{text}" all="{CLOUDS[condition]}" unit="%"/>\n'
        f'      <visibility value="{10000 - (k % 4) * 1500}"/>\n'
        "    </time>\n")


def three_hour_answer(p, imperial):
    """The free plan's 5-day forecast in 3-hour steps, /data/2.5/forecast."""
    return forecast_document(p, "".join(forecast_step(p, k, imperial) for k in range(p.steps)), "0")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    for p in PLACES.values():
        p.current.wind_speed = WIND_SPEED[p.current.wind]
    shutil.rmtree(os.path.join(DATA, "places"), ignore_errors=True)
    index = []
    for folder, names, countries, find, weather in FOLDERS:
        base = os.path.join(DATA, "places", folder)
        write(os.path.join(base, "find.xml"), find_answer(find))
        if weather is not None:
            p = PLACES[weather]
            for units, imperial in (("metric", False), ("imperial", True)):
                write(os.path.join(base, f"weather.{units}.xml"), weather_answer(p, imperial))
                write(os.path.join(base, f"forecast.{units}.xml"), forecast_answer(p, imperial))
                write(os.path.join(base, f"forecast5.{units}.xml"), three_hour_answer(p, imperial))
        index.append({"folder": folder, "names": names, "countries": countries})
    # What a search for an unknown place gets: a valid answer with an empty list.
    write(os.path.join(DATA, "find-nothing.xml"), find_answer([]))
    write(os.path.join(DATA, "places.json"), json.dumps({"places": index}, ensure_ascii=False, indent=2) + "\n")


if __name__ == "__main__":
    main()
