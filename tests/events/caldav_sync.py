#!/usr/bin/python3
"""The events folder synced with a CalDAV server through vdirsyncer, as a user with a laptop,
a desktop and a phone keeps one calendar: Lunisol writes nothing of its own for this.

Usage: caldav_sync.py LUNISOL-CAL WRITER
A private Radicale on a free loopback port with a temporary store, and a vdirsyncer
configuration and status folder of this test's own:
1. the events the window writes (WRITER: a Gregorian birthday, lunar ones on a 30th day and in
   a leap month, a monthly 初一/十五, ...) sync up, the server takes them and gives them back
   equal, and a client without RFC 7529 (recurring-ical-events) sees Lunisol's dates on them;
2. an occurrence deleted on the server (an EXDATE added, as a phone does) syncs down and
   `lunisol-cal events` no longer lists it;
3. an event deleted on either side is gone from the other after a sync;
4. Apple's lunar rules imported with `lunisol-cal import` sync up, and the server gives their days.
Every process started here is ended by its own id, also when a check fails.
"""
import datetime
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse
import xml.etree.ElementTree as ElementTree

import icalendar
import recurring_ical_events

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The same range, checks and loopback helpers as the other clients' test.
from other_clients import FROM, TO, check, failures, iso, radicale, request, vdirsyncer  # noqa: E402

CAL, WRITER = sys.argv[1], sys.argv[2]


def events_of(text):
    """UID -> the VEVENT of each item of an iCalendar text."""
    return {str(e["UID"]): e for e in icalendar.Calendar.from_ical(text).walk("VEVENT")}


def same_event(a, b):
    """What the window reads of an event: title, start, dates, rule, deleted days, reminder."""
    def rdates(e, name):
        values = e.get(name, [])
        values = values if isinstance(values, list) else [values]
        return sorted(iso(d.dt) for v in values for d in v.dts)
    return (str(a["SUMMARY"]) == str(b["SUMMARY"]) and iso(a["DTSTART"].dt) == iso(b["DTSTART"].dt)
            and rdates(a, "RDATE") == rdates(b, "RDATE") and rdates(a, "EXDATE") == rdates(b, "EXDATE")
            and str(a.get("X-LUNISOL-RRULE")) == str(b.get("X-LUNISOL-RRULE"))
            and str(a.get("RRULE", "")) == str(b.get("RRULE", ""))
            and len(a.walk("VALARM")) == len(b.walk("VALARM")))


def local_events(folder):
    out = {}
    for name in os.listdir(folder):
        if name.endswith(".ics"):
            with open(os.path.join(folder, name), "rb") as f:
                out.update(events_of(f.read()))
    return out


def local_events_file(path):
    with open(path, "rb") as f:
        return events_of(f.read())


def server_items(base):
    """UID -> (href, text) of each item of the collection."""
    body = (b'<?xml version="1.0"?><propfind xmlns="DAV:"><prop><getetag/></prop></propfind>')
    status, text = request(base, "PROPFIND", body, {"Depth": "1", "Content-Type": "application/xml"})
    check(status == 207, f"PROPFIND: {status}")
    items = {}
    for href in ElementTree.fromstring(text).iter("{DAV:}href"):
        path = href.text
        if not path.endswith(".ics"):
            continue
        status, item = request(f"{base.split('/lunisol/')[0]}{path}", "GET")
        check(status == 200, f"GET {path}: {status}")
        for uid in events_of(item.encode()):
            items[uid] = (path, item)
    return items


def main():
    with tempfile.TemporaryDirectory(prefix="lunisol-caldav-") as work:
        folder = os.path.join(work, "events")
        out = subprocess.run([WRITER, folder, FROM, TO], capture_output=True, text=True, timeout=60)
        if out.returncode != 0:
            print(out.stderr, file=sys.stderr)
            return 1
        dates = json.loads(out.stdout)
        env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8", "HOME": work,
               "XDG_DATA_HOME": os.path.join(work, "data"), "XDG_CONFIG_HOME": work,
               "XDG_DATA_DIRS": os.path.join(work, "none")}

        def listed(first=FROM, last=TO):
            done = subprocess.run([CAL, "events", "--dir", folder, "--from", first, "--to", last],
                                  capture_output=True, text=True, env=env, timeout=60)
            check(done.returncode == 0, f"lunisol-cal events: {done.returncode} {done.stderr}")
            return [tuple(line.split("\t")) for line in done.stdout.splitlines()]

        with radicale(work) as base:

            sync = vdirsyncer(work, folder, base, env, check)

            # 1. Up, taken, back equal, read by a client without RFC 7529.
            sync("up")
            ours = local_events(folder)
            items = server_items(base)
            check(sorted(items) == sorted(ours), f"the server holds {len(items)} of {len(ours)} events")
            start = datetime.date.fromisoformat(FROM)
            end = datetime.date.fromisoformat(TO) + datetime.timedelta(days=1)
            by_uid = {}
            for name, days in dates.items():
                with open(os.path.join(folder, name), "rb") as f:
                    by_uid[next(iter(events_of(f.read())))] = days
            for uid, event in ours.items():
                if uid not in items:
                    continue
                back = events_of(items[uid][1].encode())[uid]
                check(same_event(event, back), f"{event['SUMMARY']} came back changed")
                calendar = icalendar.Calendar.from_ical(items[uid][1])
                seen = sorted({iso(e["DTSTART"].dt)
                               for e in recurring_ical_events.of(calendar).between(start, end)})
                check(seen == by_uid[uid], f"{event['SUMMARY']} from the server: other dates")

            # 2. An occurrence deleted on the server (a phone adds an EXDATE) syncs down.
            mother = next(uid for uid, e in ours.items() if str(e["SUMMARY"]) == "妈妈生日")
            day = next(d for d, uid, _ in listed("2030-01-01", "2030-12-31") if uid == mother)
            href, text = items[mother]
            changed = text.replace("END:VEVENT", f"EXDATE;VALUE=DATE:{day.replace('-', '')}\r\nEND:VEVENT", 1)
            status, answer = request(urllib.parse.urljoin(base, href), "PUT", changed.encode(),
                                     {"Content-Type": "text/calendar"})
            check(status in (200, 201, 204), f"PUT with EXDATE: {status} {answer[:200]}")
            before = listed()
            sync("an EXDATE down")
            after = listed()
            check((day, mother, "妈妈生日") in before and (day, mother, "妈妈生日") not in after,
                  f"{day} of 妈妈生日 is still listed after the sync")
            check(sorted(set(before) - set(after)) == [(day, mother, "妈妈生日")],
                  "the EXDATE took away other days too")

            # 3. Deletes travel both ways.
            once = next(uid for uid, e in ours.items() if str(e["SUMMARY"]) == "一次")
            gone_here = next(os.path.join(folder, n) for n in os.listdir(folder)
                             if once in local_events_file(os.path.join(folder, n)))
            os.remove(gone_here)
            monthly = next(uid for uid, e in ours.items() if str(e["SUMMARY"]) == "初一十五")
            status, _ = request(urllib.parse.urljoin(base, items[monthly][0]), "DELETE")
            check(status in (200, 204), f"DELETE on the server: {status}")
            sync("deletes")
            items = server_items(base)
            check(once not in items, "an event deleted here is still on the server")
            check(monthly not in local_events(folder), "an event deleted on the server is still here")
            check(all(uid not in (once, monthly) for _, uid, _ in listed()),
                  "lunisol-cal still lists a deleted event")
            check(sorted(items) == sorted(local_events(folder)), "the two sides differ after the sync")

            # 4. Apple's lunar rules (RSCALE, which Radicale answers 400 to) imported with
            # `lunisol-cal import`: the sync goes through, and the server's copies have their days.
            apple = os.path.join(os.path.dirname(os.path.abspath(__file__)), "clients", "apple")
            lunar = sorted(n for n in os.listdir(apple) if n.startswith("lunar-") and n.endswith(".ics"))
            in_shanghai = {**env, "TZ": "Asia/Shanghai"}  # as the .dates files are
            uids = {}
            for name in lunar:
                done = subprocess.run([CAL, "import", os.path.join(apple, name), "--dir", folder],
                                      capture_output=True, text=True, env=in_shanghai, timeout=60)
                check(done.returncode == 0 and done.stdout == "Events imported: 1.\n",
                      f"import {name}: {done.returncode} {done.stdout} {done.stderr}")
                uids[name] = next(iter(local_events_file(os.path.join(apple, name))))
            sync("Apple's lunar rules, imported")
            items = server_items(base)
            for name, uid in uids.items():
                check(uid in items, f"{name}: not on the server")
                if uid not in items:
                    continue
                with open(os.path.join(apple, name[:-4] + ".dates"), encoding="utf-8") as lines:
                    expected = [l.strip() for l in lines if l.strip() and not l.startswith("#")]
                calendar = icalendar.Calendar.from_ical(items[uid][1])
                seen = sorted({iso(e["DTSTART"].dt) for e in recurring_ical_events.of(calendar).between(
                    datetime.date(2026, 1, 1), datetime.date(2036, 1, 1))})
                check(seen == expected, f"{name} from the server: {len(set(seen) ^ set(expected))} days differ")
    print(f"{len(dates)} events synced up and down through Radicale with vdirsyncer"
          if not failures else f"{len(failures)} failures")
    return 1 if failures else 0



if __name__ == "__main__":
    sys.exit(main())
