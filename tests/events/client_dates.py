#!/usr/bin/python3
"""Writes the .dates file beside each of other clients' event files: the occurrences that
python's recurring-ical-events (a reader independent of libical) gives in 2026-2035, on a
desktop in Asia/Shanghai. An all-day occurrence is its date, a timed one its date and local
start-end times ("2026-01-14 09:00-09:30", the start alone without an end).

Usage: client_dates.py [FILE.ics ...]
Without files: every clients/*/*.ics beside this script whose rules recurring-ical-events can
expand (not RSCALE, which it does not know).
"""
import datetime
import glob
import os
import re
import sys
import zoneinfo

import icalendar
import recurring_ical_events

LOCAL = zoneinfo.ZoneInfo("Asia/Shanghai")
FIRST, LAST = datetime.date(2026, 1, 1), datetime.date(2035, 12, 31)
HEADER = """# The days this file gives in 2026-2035 on a desktop in Asia/Shanghai, with the local times
# of timed ones (expanded by python's recurring-ical-events, a reader independent of libical;
# written by client_dates.py).
"""


def local(value):
    if isinstance(value, datetime.datetime) and value.tzinfo is not None:
        return value.astimezone(LOCAL)
    return value


def line(event):
    start = local(event["DTSTART"].dt)
    if not isinstance(start, datetime.datetime):
        return start.isoformat()
    text = start.strftime("%Y-%m-%d %H:%M")
    if "DTEND" in event:
        end = local(event["DTEND"].dt)
        if isinstance(end, datetime.datetime) and end != start:
            text += end.strftime("-%H:%M")
    return text


def system_zone_name(tzid):
    """The IANA name behind a prefix such as Evolution's "/freeassociation.sourceforge.net/"."""
    for at in [i for i, c in enumerate(tzid) if c == "/"]:
        try:
            zoneinfo.ZoneInfo(tzid[at + 1:])
            return tzid[at + 1:]
        except (zoneinfo.ZoneInfoNotFoundError, ValueError):
            pass
    return tzid


def occurrences(path):
    with open(path, "rb") as f:
        text = f.read().decode()
    # Unfolded, with prefixed zone names as the system's zones that they name.
    text = re.sub(r"\r?\n[ \t]", "", text)
    text = re.sub(r"TZID=(/[^:;]*)", lambda m: "TZID=" + system_zone_name(m.group(1)), text)
    calendar = icalendar.Calendar.from_ical(text)
    # A day's events are those that start on it: a moment late on the last day counts too.
    found = recurring_ical_events.of(calendar).between(FIRST - datetime.timedelta(days=1),
                                                        LAST + datetime.timedelta(days=2))
    # An occurrence that a RECURRENCE-ID cancels comes out marked, not left out.
    lines = {line(e) for e in found
             if not ("RECURRENCE-ID" in e and str(e.get("STATUS", "")).upper() == "CANCELLED")}
    return sorted(l for l in lines if FIRST.isoformat() <= l[:10] <= LAST.isoformat())


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    files = sys.argv[1:] or [p for p in sorted(glob.glob(os.path.join(here, "clients", "*", "*.ics")))
                             if b"RSCALE=" not in open(p, "rb").read().upper()]
    for path in files:
        with open(os.path.splitext(path)[0] + ".dates", "w") as out:
            out.write(HEADER)
            for l in occurrences(path):
                out.write(l + "\n")
        print(path)


if __name__ == "__main__":
    main()
