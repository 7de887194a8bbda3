#!/usr/bin/python3
"""Every kind of file Lunisol writes, imports or exports, synced through a second CalDAV server
(Xandikos, which answers 500 to an RRULE with RSCALE) with vdirsyncer, and downloaded again.

Usage: xandikos_sync.py LUNISOL-CAL WRITER CLIENT-FILES
A private Xandikos on a free loopback port with a temporary store, one calendar per kind:
- written: the events the window makes (WRITER);
- imported: every other client's file under CLIENT-FILES, taken in by `lunisol-cal import`;
- exported: `lunisol-cal export` of the written events with the terms, festivals and holidays
  (vdirsyncer's singlefile storage, as a user syncs one exported file).
Each goes up with one vdirsyncer pair and comes down into an empty folder with another; the
downloaded files must give the same dates as what went up. Xandikos's own time-range queries
ignore RDATEs, so the files are compared, never the server's answers to a query.
Every process started here is ended by its own id, also when a check fails.
"""
import glob
import os
import subprocess
import sys
import tempfile

import icalendar

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from other_clients import FROM, TO, check, failures, iso, request, vdirsyncer, xandikos  # noqa: E402

CAL, WRITER, CLIENTS = sys.argv[1], sys.argv[2], sys.argv[3]


def run(args, env):
    done = subprocess.run(args, capture_output=True, text=True, env=env, timeout=120)
    check(done.returncode == 0, f"{' '.join(args[:2])}: {done.returncode} {done.stderr[-800:]}")
    return done.stdout


def listed(folder, env):
    """What Lunisol lists of a folder: date, UID and title of every day."""
    out = run([CAL, "events", "--dir", folder, "--from", FROM, "--to", TO], env)
    return sorted(out.splitlines())


def exported_days(path):
    """Date and title of every VEVENT of an exported file (one per day, no rules)."""
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    return sorted(f"{iso(e['DTSTART'].dt)}\t{e['SUMMARY']}" for e in calendar.walk("VEVENT"))


def folder_days(folder):
    days = []
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            days += [f"{iso(e['DTSTART'].dt)}\t{e['SUMMARY']}"
                     for e in icalendar.Calendar.from_ical(f.read()).walk("VEVENT")]
    return sorted(days)


def main():
    with tempfile.TemporaryDirectory(prefix="lunisol-xandikos-") as work:
        env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8", "TZ": "Asia/Shanghai", "HOME": work,
               "XDG_DATA_HOME": os.path.join(work, "data"), "XDG_CONFIG_HOME": work,
               "XDG_STATE_HOME": os.path.join(work, "state"),
               "XDG_DATA_DIRS": os.path.join(work, "none")}
        written = os.path.join(work, "written")
        run([WRITER, written, FROM, TO], env)
        imported = os.path.join(work, "imported")
        clients = sorted(glob.glob(os.path.join(CLIENTS, "*", "*.ics")))
        check(len(clients) >= 10, f"{len(clients)} client files under {CLIENTS}")
        for path in clients:
            run([CAL, "import", path, "--dir", imported], env)
        exported = os.path.join(work, "export.ics")
        run([CAL, "export", "--dir", written, "--events", "--terms", "--festivals", "--holidays",
             "--from", "2026-01-01", "--to", "2028-12-31", "-o", exported], env)

        with xandikos(work, "written") as base:
            root = base.rsplit("/written/", 1)[0]
            for kind, local, storage in (("written", written, "filesystem"),
                                         ("imported", imported, "filesystem"),
                                         ("exported", exported, "singlefile")):
                url = f"{root}/{kind}/"
                if kind != "written":
                    status, _ = request(url, "MKCALENDAR")
                    check(status == 201, f"MKCALENDAR {kind}: {status}")
                vdirsyncer(work, local, url, env, check, f"{kind}_up", storage)(f"{kind} up")
                down = os.path.join(work, f"{kind}-down")
                os.mkdir(down)
                vdirsyncer(work, down, url, env, check, f"{kind}_down")(f"{kind} down")
                if storage == "singlefile":
                    went = exported_days(local)
                    came = folder_days(down)
                    check(len(went) > 300, f"the export holds {len(went)} days")
                else:
                    went, came = listed(local, env), listed(down, env)
                    check(len(os.listdir(down)) == len(os.listdir(local)),
                          f"{kind}: {len(os.listdir(down))} of {len(os.listdir(local))} files came down")
                    check(len(went) > 100, f"{kind}: Lunisol lists {len(went)} days")
                lost, gained = sorted(set(went) - set(came)), sorted(set(came) - set(went))
                check(went == came, f"{kind} came down with other dates: lost {lost[:4]}, gained {gained[:4]}")
                print(f"{kind}: {len(went)} days up and down", file=sys.stderr)
    print(f"{len(clients)} client files and Lunisol's own, through Xandikos and back"
          if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
