#!/usr/bin/python3
"""Checks the compiled table of solar-term moments against PyEphem, an ephemeris of its own
(libastro: VSOP87 for the Sun, IAU 1980 nutation, its own ΔT table).

usage: terms_against_ephem.py GENERATOR TABLE.inc

- the table the build compiled in is what the generator's dump says (moment by moment);
- at each TT instant of the dump, PyEphem's apparent longitude of the Sun is the term's
  longitude, within what PyEphem's truncated theories allow;
- the ΔT behind each moment agrees with PyEphem's table where both come from measurement.
Prints the largest differences and the terms within two minutes of midnight."""

import math
import re
import subprocess
import sys

import ephem

# Dublin Julian dates (PyEphem) count from 1899-12-31 12:00; J2000.0 is 36525.0 of them.
J2000_DJD = 36525.0
# The Sun's apparent motion is 0.953..1.019 degrees a day: 1" of longitude is about 24 s.
SECONDS_PER_ARCSEC = 86400 / (0.9856 * 3600)
# PyEphem's truncated theories scatter by about 0.25" (6 s) and its older precession (IAU 1976)
# drifts from ERFA's (IAU 2006) by 0.3" a century (7 s) either side of 2000: found up to 19 s.
# Left-out nutation would move the terms by up to 7 minutes, left-out aberration by 8.
LIMIT_S = 30.0
# Where both tables hold measured values (1900..2018) they agree at 1 January; within a year
# the two interpolate differently, by up to a tenth of a second.
DELTA_T_LIMIT_S = 0.2
NAMES = ("小寒 大寒 立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 "
         "小暑 大暑 立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至").split()


def dump(generator):
    out = subprocess.run([generator, "--dump"], check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        if not line.startswith("#"):
            y, k, tt, dt, ms = line.split()
            rows.append((int(y), int(k), float(tt), float(dt), int(ms)))
    return rows


def table(path):
    text = re.sub(r"//[^\n]*|/\*.*?\*/", "", open(path, encoding="utf-8").read(), flags=re.S)
    return [int(v) for v in re.findall(r"-?\d+", text)]


def ephem_longitude(tt_days):
    """PyEphem's apparent geocentric ecliptic longitude of date of the Sun, in degrees."""
    tt = tt_days + J2000_DJD
    ut = ephem.Date(tt - ephem.delta_t(ephem.Date(tt)) / 86400)
    sun = ephem.Sun(ut)
    equatorial = ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=ut)
    return math.degrees(ephem.Ecliptic(equatorial, epoch=ut).lon)


def main():
    rows = dump(sys.argv[1])
    compiled = table(sys.argv[2])
    failures = []
    if [r[4] for r in rows] != compiled:
        failures.append("the compiled table is not the generator's dump (%d against %d values)"
                        % (len(compiled), len(rows)))

    worst = (0.0, None)
    worst_dt = (0.0, None)
    near_midnight = []
    for year, k, tt, delta_t, ms in rows:
        target = (285 + 15 * k) % 360
        arcsec = ((ephem_longitude(tt) - target + 180) % 360 - 180) * 3600
        seconds = arcsec * SECONDS_PER_ARCSEC  # positive: PyEphem has the Sun further on
        if abs(seconds) > abs(worst[0]):
            worst = (seconds, (year, k))
        if abs(seconds) > LIMIT_S:
            failures.append("%d %s: %.1f s from PyEphem" % (year, NAMES[k], seconds))
        if year <= 2018:
            theirs = ephem.delta_t(ephem.Date(tt + J2000_DJD))
            if abs(theirs - delta_t) > abs(worst_dt[0]):
                worst_dt = (theirs - delta_t, (year, k))
            if abs(theirs - delta_t) > DELTA_T_LIMIT_S:
                failures.append("%d %s: ΔT %.3f s, PyEphem %.3f s" % (year, NAMES[k], delta_t, theirs))
        of_day = ms % 86400000
        if min(of_day, 86400000 - of_day) <= 120000:
            near_midnight.append((year, k, ms))

    print("largest difference from PyEphem: %.2f s (%d %s)" % (worst[0], worst[1][0], NAMES[worst[1][1]]))
    print("largest ΔT difference 1900-2018: %.3f s (%d %s)" % (worst_dt[0], worst_dt[1][0], NAMES[worst_dt[1][1]]))
    print("terms within two minutes of midnight, Beijing time:")
    for year, k, ms in near_midnight:
        days, rest = divmod(ms, 86400000)
        date = ephem.Date(days - 1.5 + rest / 86400000).datetime()  # DJD 0 is 1899-12-31 12:00
        print("  %d %s %s" % (year, NAMES[k], date.strftime("%Y-%m-%d %H:%M:%S.%f")[:-3]))
    for f in failures[:50]:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
