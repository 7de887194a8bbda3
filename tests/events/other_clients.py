#!/usr/bin/python3
"""The event files Lunisol writes, read by clients no one here wrote.

Usage: other_clients.py WRITER
WRITER (lunisol_events_writer) writes the kinds of events the window makes into a temporary
folder and prints the dates Lunisol gives each file. Then:
- python's recurring-ical-events (which knows no RFC 7529) expands each file to the same dates;
- khal, with a configuration and database of its own, lists the same dates;
- a private Radicale on a free loopback port with a temporary store accepts a PUT of each.
Every process started here is ended by its own id, also when a check fails.
"""
import base64
import contextlib
import datetime
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

import icalendar
import recurring_ical_events

WRITER = sys.argv[1]
FROM, TO = "2020-01-01", "2040-12-31"
# khal expands an RRULE no further than 2037 (its own limit); the RDATE lists it reads to the end.
KHAL_TO = "2037-12-31"
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def iso(value):
    return (value.date() if isinstance(value, datetime.datetime) else value).isoformat()


def with_recurring_ical_events(path):
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    start = datetime.date.fromisoformat(FROM)
    end = datetime.date.fromisoformat(TO) + datetime.timedelta(days=1)
    return sorted({iso(e["DTSTART"].dt) for e in recurring_ical_events.of(calendar).between(start, end)})


def titles(folder):
    out = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            out[name] = str(icalendar.Calendar.from_ical(f.read()).walk("VEVENT")[0]["SUMMARY"])
    return out


def khal_setup(work, name, folder):
    """A khal configuration of the test's own for one calendar folder: its path and environment."""
    config = os.path.join(work, "khal.conf")
    with open(config, "w") as f:
        f.write(f"""[calendars]
[[{name}]]
path = {folder}
type = calendar
[locale]
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
timeformat = %H:%M
default_timezone = Asia/Shanghai
local_timezone = Asia/Shanghai
[sqlite]
path = {work}/khal.db
""")
    return config, dict(os.environ, HOME=work, XDG_CONFIG_HOME=work, XDG_DATA_HOME=work)


def with_khal(folder, work):
    config, env = khal_setup(work, "lunisol", folder)
    out = subprocess.run(["khal", "-c", config, "list", "--format", "{start-date}\t{title}",
                          "--day-format", "", FROM, KHAL_TO],
                         env=env, capture_output=True, text=True, timeout=120)
    check(out.returncode == 0, f"khal failed: {out.stderr}")
    dates = {}
    for line in out.stdout.splitlines():
        if "\t" in line:
            day, title = line.split("\t", 1)
            dates.setdefault(title, set()).add(day)
    return {title: sorted(days) for title, days in dates.items()}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def request(url, method, body=None, headers=None):
    auth = base64.b64encode(b"lunisol:test").decode()
    req = urllib.request.Request(url, data=body, method=method,
                                 headers=dict(headers or {}, Authorization=f"Basic {auth}"))
    try:
        with urllib.request.urlopen(req, timeout=10) as response:
            return response.status, response.read().decode(errors="replace")
    except urllib.error.HTTPError as e:
        return e.code, e.read().decode(errors="replace")


@contextlib.contextmanager
def serving(command, base, log):
    """A server started by command on a free loopback port ({port} in command and base), until
    MKCALENDAR makes the calendar at base: its URL. Its output goes to the file log (a pipe no
    one reads would stop it once full). Stopped on leaving."""
    port = free_port()
    with open(log, "w") as output:
        server = subprocess.Popen([part.format(port=port) for part in command],
                                  stdout=output, stderr=subprocess.STDOUT)
    try:
        base = base.format(port=port)
        deadline = time.time() + 30
        while True:
            try:
                status, _ = request(base, "MKCALENDAR")
                break
            except (urllib.error.URLError, ConnectionError):
                if time.time() > deadline or server.poll() is not None:
                    raise
                time.sleep(0.2)
        if status != 201:
            raise RuntimeError(f"MKCALENDAR: {status}")
        yield base
    finally:
        server.terminate()
        try:
            server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()


def radicale(work):
    """A private Radicale, its store in work: the URL of a calendar made there."""
    return serving([sys.executable, "-m", "radicale", "--config", "",
                    "--server-hosts", "127.0.0.1:{port}", "--auth-type", "none",
                    "--rights-type", "owner_only",
                    "--storage-filesystem-folder", os.path.join(work, "store")],
                   "http://127.0.0.1:{port}/lunisol/calendar/", os.path.join(work, "radicale.log"))


def xandikos(work, calendar):
    """A private Xandikos (git-backed, no authentication), its store in work: the URL of the
    calendar made there under that name; more can be made with MKCALENDAR beside it."""
    return serving(["/usr/bin/xandikos", "-d", os.path.join(work, "xandikos"), "--defaults",
                    "-l", "127.0.0.1", "-p", "{port}"],
                   "http://127.0.0.1:{port}/user/calendars/" + calendar + "/",
                   os.path.join(work, "xandikos.log"))


def vdirsyncer(work, folder, base, env, check, name="lunisol", kind="filesystem"):
    """A vdirsyncer configuration and status folder in work that pair the events folder (or,
    as kind "singlefile", one .ics file) with the calendar at base: a function sync(what) that
    syncs both ways and checks that it went."""
    config = os.path.join(work, f"vdirsyncer-{name}.conf")
    local = (f'path = "{folder}"\nfileext = ".ics"' if kind == "filesystem"
             else f'path = "{folder}"')
    with open(config, "w") as f:
        f.write(f"""[general]
status_path = "{work}/vdirsyncer-status-{name}/"

[pair {name}]
a = "{name}_local"
b = "{name}_server"
collections = null
conflict_resolution = "a wins"

[storage {name}_local]
type = "{kind}"
{local}

[storage {name}_server]
type = "caldav"
url = "{base}"
username = "lunisol"
password = "test"
""")

    def sync(what):
        for command in ("discover", "sync"):
            done = subprocess.run(["vdirsyncer", "-c", config, command], input="y\n" * 4,
                                  capture_output=True, text=True, env=env, timeout=120)
            check(done.returncode == 0,
                  f"vdirsyncer {command} ({what}): {done.returncode} {done.stderr[-800:]}")
    return sync


def with_radicale(folder, work):
    with radicale(work) as base:
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                sent = f.read()
            status, text = request(base + name, "PUT", sent, {"Content-Type": "text/calendar"})
            check(status in (200, 201, 204), f"Radicale refused {name}: {status} {text[:200]}")
            status, text = request(base + name, "GET")
            ours = [line for line in sent.decode().replace("\r\n ", "").splitlines()
                    if line.startswith("X-LUNISOL-")]
            back = text.replace("\r\n ", "").splitlines()
            check(status == 200 and all(line in back for line in ours),
                  f"Radicale gave {name} back without our properties: {status}")


def main():
    with tempfile.TemporaryDirectory(prefix="lunisol-interop-") as work:
        folder = os.path.join(work, "events")
        out = subprocess.run([WRITER, folder, FROM, TO], capture_output=True, text=True, timeout=60)
        if out.returncode != 0:
            print(out.stderr, file=sys.stderr)
            return 1
        expected = json.loads(out.stdout)
        names = titles(folder)
        check(len(expected) == 13, f"the writer wrote {len(expected)} files")

        for name, dates in expected.items():
            got = with_recurring_ical_events(os.path.join(folder, name))
            check(got == dates, f"recurring-ical-events on {names[name]}: {got[:6]}... != {dates[:6]}...")

        khal = with_khal(folder, work)
        for name, dates in expected.items():
            got = khal.get(names[name], [])
            dates = [d for d in dates if d <= KHAL_TO]
            check(got == dates, f"khal on {names[name]}: {got[:6]}... != {dates[:6]}...")

        with_radicale(folder, work)
    print(f"{len(expected)} files: recurring-ical-events, khal and Radicale agree" if not failures
          else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
