#!/usr/bin/python3
"""lunisol-cal's export read by clients no one here wrote.

Usage: export_clients.py LUNISOL-CAL WRITER
WRITER (lunisol_events_writer) writes the kinds of events the window makes into a temporary
folder. `lunisol-cal export` of that folder then
- parses with python's icalendar: one all-day VEVENT per occurrence, UID "<event UID>-YYYYMMDD",
  the title unchanged, the lunar date in DESCRIPTION, the reminder kept, no RDATE or RRULE;
- expands with python's recurring-ical-events to exactly the dates `lunisol-cal events` lists
  (and the writer gave);
- is listed by khal, with a configuration and folder of its own, after `khal import`, on the
  same dates (up to 2037, khal's own limit for rules);
and the terms, festivals and 休/班 days parse with their categories, TRANSP and Beijing time.
"""
import datetime
import json
import os
import subprocess
import sys
import tempfile

import icalendar
import recurring_ical_events

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "events"))
# The same range, checks and khal configuration as the event files' test.
from other_clients import FROM, KHAL_TO, TO, check, failures, khal_setup  # noqa: E402

CAL, WRITER = sys.argv[1], sys.argv[2]


def run(*args, env):
    done = subprocess.run([CAL, *args], capture_output=True, env=env, timeout=60)
    check(done.returncode == 0, f"lunisol-cal {' '.join(args)}: {done.returncode} {done.stderr!r}")
    return done.stdout.decode()


def iso(value):
    return (value.date() if isinstance(value, datetime.datetime) else value).isoformat()


def khal_list(ics, work):
    """(date, title) pairs that khal lists after importing the file into an empty folder."""
    folder = os.path.join(work, "khal-calendar")
    os.makedirs(folder)
    config, env = khal_setup(work, "imported", folder)
    done = subprocess.run(["khal", "-c", config, "import", "--batch", "-a", "imported", ics],
                          env=env, capture_output=True, text=True, timeout=300)
    check(done.returncode == 0, f"khal import failed: {done.stderr[-500:]}")
    done = subprocess.run(["khal", "-c", config, "list", "--format", "{start-date}\t{title}",
                           "--day-format", "", FROM, KHAL_TO],
                          env=env, capture_output=True, text=True, timeout=300)
    check(done.returncode == 0, f"khal list failed: {done.stderr[-500:]}")
    return sorted(tuple(line.split("\t", 1)) for line in done.stdout.splitlines() if "\t" in line)


def main():
    with tempfile.TemporaryDirectory(prefix="lunisol-export-") as work:
        folder = os.path.join(work, "events")
        env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8", "HOME": work,
               "XDG_DATA_HOME": os.path.join(work, "data"),
               "XDG_DATA_DIRS": os.path.join(work, "none")}
        out = subprocess.run([WRITER, folder, FROM, TO], capture_output=True, text=True, timeout=60)
        if out.returncode != 0:
            print(out.stderr, file=sys.stderr)
            return 1
        written = json.loads(out.stdout)

        # What lunisol-cal lists: the same dates as the library gave each file.
        listed = [line.split("\t") for line in
                  run("events", "--dir", folder, "--from", FROM, "--to", TO, env=env).splitlines()]
        check(sorted(d for dates in written.values() for d in dates) == sorted(d for d, _, _ in listed),
              "lunisol-cal events gives other dates than the library")
        expected = sorted((f"{uid}-{day.replace('-', '')}", day, title) for day, uid, title in listed)

        ics = os.path.join(work, "export.ics")
        run("export", "--dir", folder, "--from", FROM, "--to", TO, "-o", ics, env=env)
        with open(ics, "rb") as f:
            calendar = icalendar.Calendar.from_ical(f.read())
        vevents = calendar.walk("VEVENT")
        got = sorted((str(e["UID"]), iso(e["DTSTART"].dt), str(e["SUMMARY"])) for e in vevents)
        check(got == expected, f"the export's events differ: {len(got)} != {len(expected)}")
        for e in vevents:
            check(type(e["DTSTART"].dt) is datetime.date and "RRULE" not in e and "RDATE" not in e,
                  f"{e['UID']} is not one all-day day")
            check(str(e.get("DESCRIPTION", "")).startswith("农历"), f"{e['UID']}: no lunar date")
            check(len(e.walk("VALARM")) == 1, f"{e['UID']}: the reminder is lost")

        start = datetime.date.fromisoformat(FROM)
        end = datetime.date.fromisoformat(TO) + datetime.timedelta(days=1)
        expanded = sorted((str(e["UID"]), iso(e["DTSTART"].dt), str(e["SUMMARY"]))
                          for e in recurring_ical_events.of(calendar).between(start, end))
        check(expanded == expected, "recurring-ical-events expands the export to other dates")

        khal = khal_list(ics, work)
        check(khal == sorted((day, title) for _, day, title in expected if day <= KHAL_TO),
              f"khal lists other dates: {len(khal)} lines")

        # The year's calendar days: 24 terms at their Beijing moments, festivals, 休 and 班.
        days = os.path.join(work, "days.ics")
        run("export", "--terms", "--festivals", "--holidays", "--from", "2024-01-01",
            "--to", "2024-12-31", "-o", days, env=env)
        with open(days, "rb") as f:
            year = icalendar.Calendar.from_ical(f.read()).walk("VEVENT")
        by_uid = {str(e["UID"]): e for e in year}
        check(len(by_uid) == len(year), "a UID twice")
        terms = [e for e in year if str(e["UID"]).startswith("lunisol-term-")]
        check(len(terms) == 24, f"{len(terms)} terms in 2024")
        spring = by_uid.get("lunisol-term-20240204")
        check(spring is not None and str(spring["SUMMARY"]) == "立春"
              and "16:27" in str(spring["DESCRIPTION"]) and "北京时间" in str(spring["DESCRIPTION"]),
              "立春 2024 and its moment")
        for uid, category in [("lunisol-festival-20240210", "节日"),
                              ("lunisol-holiday-20240210", "放假"),
                              ("lunisol-holiday-20240204", "调休上班"),
                              ("lunisol-term-20241221", "节气")]:
            e = by_uid.get(uid)
            check(e is not None and str(e.get("TRANSP")) == "TRANSPARENT"
                  and category in [str(c) for c in e["CATEGORIES"].cats],
                  f"{uid}: not a transparent day of {category}")
        check(all(str(e.get("TRANSP")) == "TRANSPARENT" for e in year), "a busy calendar day")
    print(f"{len(expected)} occurrences: icalendar, recurring-ical-events and khal agree"
          if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
