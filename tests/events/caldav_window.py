#!/usr/bin/python3
"""The running window follows what a CalDAV sync brings down, without a restart.

Usage: caldav_window.py PROGRAM WRITER
WRITER (lunisol_events_writer) fills the events folder of a temporary home as the window writes
it; vdirsyncer pairs that folder with a private Radicale on a free loopback port. The real
program runs on Xvfb with openbox and the accessibility bus, its clock at 17 September 2024 in
Shanghai (libfaketime): 妈妈生日 (八月十五) is that day. Read as a screen reader reads the grid:
1. an event changed on the server (a PUT of a changed file) syncs down and the day's cell
   names the new title;
2. that day deleted on the server (an EXDATE added, as a phone does) syncs down and the cell
   names the event no more, while the other days of the month keep their events.
Every process started here is ended by its own id, also when a check fails.
"""
import json
import os
import subprocess
import sys
import urllib.parse
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from desktop_run import (FAKETIME_LIB, TITLE, accessible_nodes, check, run_on_desktop,  # noqa: E402
                         start_desktop, until)
from other_clients import radicale, request, vdirsyncer  # noqa: E402

PROGRAM, WRITER = sys.argv[1], sys.argv[2]
DAY = "2024-09-17"  # 农历八月十五 of 2024


def run(desktop):
    work = os.path.join(desktop.home, "sync")
    os.makedirs(work)
    folder = os.path.join(desktop.home, ".local", "share", "lunisol", "events")
    out = subprocess.run([WRITER, folder, "2024-01-01", "2024-12-31"], capture_output=True,
                         text=True, timeout=60, check=True)
    dates = json.loads(out.stdout)
    check(DAY in next(days for name, days in dates.items()
                      if "妈妈生日" in open(os.path.join(folder, name), encoding="utf-8").read()),
          f"妈妈生日 falls on {DAY}")
    start_desktop(desktop)

    sync_env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8", "HOME": work,
                "XDG_CONFIG_HOME": work, "XDG_DATA_HOME": os.path.join(work, "data")}
    with radicale(work) as base:
        sync = vdirsyncer(work, folder, base, sync_env, check)
        sync("the window's events up")
        desktop.start([PROGRAM], env=dict(
            desktop.env, TZ="Asia/Shanghai", FAKETIME=f"@{DAY} 12:00:00", LD_PRELOAD=FAKETIME_LIB,
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb"))
        desktop.tool("xdotool", "search", "--sync", "--name", f"^{TITLE}$", timeout=60)

        def cell_names():
            tables = accessible_nodes("table")
            if not tables:
                return []
            table = tables[0].queryTable()
            return [table.getAccessibleAt(row, col).name for row in range(1, 7) for col in range(7)]

        def named(title):
            return [name for name in cell_names() if title in name]

        # Events are read just after the first frame.
        until(lambda: len(named("妈妈生日")) == 1, "the grid names 妈妈生日 on its day")
        monthly = len(named("初一十五"))
        check(monthly == 2, f"初一 and 十五 are named in the month ({monthly})")

        # 1. A change on the server comes down and shows.
        items = {}
        status, listing = request(base, "PROPFIND",
                                  b'<?xml version="1.0"?><propfind xmlns="DAV:"><prop><getetag/>'
                                  b'</prop></propfind>', {"Depth": "1"})
        check(status == 207, f"PROPFIND: {status}")
        for node in ElementTree.fromstring(listing).iter("{DAV:}href"):
            if node.text.endswith(".ics"):
                items[node.text] = request(urllib.parse.urljoin(base, node.text), "GET")[1]
        href, text = next((h, t) for h, t in items.items() if "SUMMARY:妈妈生日" in t)
        changed = text.replace("SUMMARY:妈妈生日", "SUMMARY:妈妈七十大寿", 1)
        status, answer = request(urllib.parse.urljoin(base, href), "PUT", changed.encode(),
                                 {"Content-Type": "text/calendar"})
        check(status in (200, 201, 204), f"PUT of a changed title: {status} {answer[:200]}")
        sync("a changed title down")
        until(lambda: len(named("妈妈七十大寿")) == 1 and not named("妈妈生日"),
              "the running window names the new title")

        # 2. The day deleted on the server (an EXDATE) comes down and goes from the grid.
        exdate = changed.replace("END:VEVENT", f"EXDATE;VALUE=DATE:{DAY.replace('-', '')}\r\n"
                                 "END:VEVENT", 1)
        status, answer = request(urllib.parse.urljoin(base, href), "PUT", exdate.encode(),
                                 {"Content-Type": "text/calendar"})
        check(status in (200, 201, 204), f"PUT with an EXDATE: {status} {answer[:200]}")
        sync("an EXDATE down")
        until(lambda: not named("妈妈七十大寿"), "the deleted day is gone from the grid")
        check(len(named("初一十五")) == monthly, "the other events of the month stay")


def main():
    return run_on_desktop(run, "the running window follows the server")


if __name__ == "__main__":
    sys.exit(main())
