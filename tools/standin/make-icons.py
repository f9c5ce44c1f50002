#!/usr/bin/env python3
"""Draws the stand-in's weather icons (50x50 PNG, transparent) into data/icons/ with ImageMagick.

One picture per icon code of the service, for day (d) and night (n). Run it after changing
a drawing; the PNGs are committed, the build only compiles them in.
"""

import math
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "data", "icons")

SUN_FILL, SUN_EDGE = "#FFC83D", "#E89B0C"
MOON_FILL, MOON_EDGE = "#F3E7B3", "#B9A764"
LIGHT_CLOUD, LIGHT_EDGE = "#F4F6F8", "#8E99A4"
DARK_CLOUD, DARK_EDGE = "#A9B2BC", "#5F6A75"
RAIN = "#2F7FD0"
SNOW = "#5AA5E6"
BOLT_FILL, BOLT_EDGE = "#FFD84A", "#D08A00"
MIST = "#9AA4AE"


def sun(cx, cy, r):
    rays = []
    for k in range(8):
        a = k * math.pi / 4
        x1, y1 = cx + math.cos(a) * (r + 3), cy + math.sin(a) * (r + 3)
        x2, y2 = cx + math.cos(a) * (r + 8), cy + math.sin(a) * (r + 8)
        rays.append(f"line {x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f}")
    return (["-stroke", SUN_EDGE, "-strokewidth", "2.5", "-fill", "none"]
            + [a for ray in rays for a in ("-draw", ray)]
            + ["-strokewidth", "1.5", "-fill", SUN_FILL, "-draw", f"circle {cx},{cy} {cx + r},{cy}"])


def moon(cx, cy, r):
    # A crescent: the outer arc of one circle and the inner arc of a shifted one.
    top = (cx + r * 0.35, cy - r * 0.94)
    bottom = (cx + r * 0.35, cy + r * 0.94)
    path = (f"M {top[0]:.1f},{top[1]:.1f} A {r},{r} 0 1,0 {bottom[0]:.1f},{bottom[1]:.1f} "
            f"A {r * 0.8:.1f},{r * 0.8:.1f} 0 1,1 {top[0]:.1f},{top[1]:.1f} Z")
    return ["-stroke", MOON_EDGE, "-strokewidth", "1.5", "-fill", MOON_FILL, "-draw", f"path '{path}'"]


def cloud(dx, dy, scale, fill, edge):
    # Drawn twice, a little larger in the edge colour first, so the circles merge into one outline.
    def shapes(grow, colour):
        parts = [(14, 30, 8), (24, 22, 11), (35, 28, 8)]
        out = ["-stroke", "none", "-fill", colour]
        for x, y, r in parts:
            x, y, r = dx + x * scale, dy + y * scale, r * scale + grow
            out += ["-draw", f"circle {x:.1f},{y:.1f} {x + r:.1f},{y:.1f}"]
        x1, y1 = dx + 8 * scale - grow, dy + 28 * scale - grow
        x2, y2 = dx + 42 * scale + grow, dy + 38 * scale + grow
        out += ["-draw", f"roundrectangle {x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f} 5,5"]
        return out
    return shapes(1.5, edge) + shapes(0, fill)


def rain(slant):
    out = ["-stroke", RAIN, "-strokewidth", "2.5", "-fill", "none"]
    for x in (15, 24, 33):
        out += ["-draw", f"line {x},40 {x - slant},47"]
    return out


def bolt():
    points = "27,30 19,41 25,41 21,49 33,36 27,36 31,30"
    return ["-stroke", BOLT_EDGE, "-strokewidth", "1", "-fill", BOLT_FILL, "-draw", f"polygon {points}"]


def snowflake(cx, cy, r):
    out = ["-stroke", SNOW, "-strokewidth", "2", "-fill", "none"]
    for k in range(3):
        a = k * math.pi / 3 + math.pi / 2
        x1, y1 = cx + math.cos(a) * r, cy + math.sin(a) * r
        x2, y2 = cx - math.cos(a) * r, cy - math.sin(a) * r
        out += ["-draw", f"line {x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f}"]
    return out


def mist():
    out = ["-stroke", MIST, "-strokewidth", "3.5", "-fill", "none"]
    for y, x1, x2 in ((14, 10, 40), (22, 6, 36), (30, 12, 44), (38, 8, 38)):
        out += ["-draw", f"line {x1},{y} {x2},{y}"]
    return out


def sky(night, cx, cy, r):
    return moon(cx, cy, r) if night else sun(cx, cy, r)


def drawing(code, night):
    if code == "01":
        return sky(night, 25, 25, 10 if not night else 14)
    if code == "02":
        return sky(night, 18, 17, 8) + cloud(6, 8, 0.9, LIGHT_CLOUD, LIGHT_EDGE)
    if code == "03":
        return cloud(0, 0, 1.05, LIGHT_CLOUD, LIGHT_EDGE)
    if code == "04":
        return cloud(6, -6, 0.85, DARK_CLOUD, DARK_EDGE) + cloud(-2, 4, 1.0, LIGHT_CLOUD, LIGHT_EDGE)
    if code == "09":
        return cloud(6, -8, 0.85, DARK_CLOUD, DARK_EDGE) + cloud(-2, -2, 1.0, LIGHT_CLOUD, LIGHT_EDGE) + rain(3)
    if code == "10":
        return sky(night, 16, 13, 7) + cloud(4, -2, 0.95, LIGHT_CLOUD, LIGHT_EDGE) + rain(3)
    if code == "11":
        return cloud(0, -6, 1.05, DARK_CLOUD, DARK_EDGE) + bolt()
    if code == "13":
        return snowflake(16, 17, 9) + snowflake(34, 25, 8) + snowflake(20, 38, 7)
    if code == "50":
        return mist()
    raise ValueError(code)


def main():
    os.makedirs(OUT, exist_ok=True)
    for code in ("01", "02", "03", "04", "09", "10", "11", "13", "50"):
        for suffix, night in (("d", False), ("n", True)):
            target = os.path.join(OUT, f"{code}{suffix}.png")
            subprocess.run(["convert", "-size", "50x50", "xc:none"] + drawing(code, night)
                           + ["-strip", "-define", "png:exclude-chunks=date,time", f"PNG32:{target}"],
                           check=True)


if __name__ == "__main__":
    main()
