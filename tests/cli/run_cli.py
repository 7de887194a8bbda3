#!/usr/bin/env python3
"""Runs the real lunisol-cal as a user or a script does: the status, what reaches standard
output and standard error, the JSON parsed by Python's own reader, a month under a fixed -H.

Usage: run_cli.py PATH-TO-lunisol-cal"""
import json
import os
import subprocess
import sys
import tempfile
import unicodedata

program = sys.argv[1]
failures = []


def run(*args, env=None):
    base = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8"}
    base.update(env or {})
    with tempfile.TemporaryDirectory() as home:
        # An empty data folder: no holiday files of the machine's own.
        base.setdefault("HOME", home)
        base.setdefault("XDG_DATA_HOME", os.path.join(home, "data"))
        base.setdefault("XDG_DATA_DIRS", os.path.join(home, "none"))
        done = subprocess.run([program, *args], capture_output=True, env=base, timeout=10)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def width(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


# Status 0 and the output on standard output alone.
status, out, err = run("lunar", "2025", "6", "1", "--leap")
check((status, out, err) == (0, "2025-07-25\n", ""), f"lunar 2025 闰六月初一: {status} {out!r} {err!r}")

# Bad input: status 1, one line on standard error, nothing on standard output.
for args, message in [
    (["lunar", "2024", "6", "1", "--leap"], "lunar 2024 has no leap month"),
    (["lunar", "2025", "6", "30", "--leap"], "2025's 闰六月 has 29 days"),
    (["nope"], "unknown command 'nope'"),
    (["day", "2024-02-30"], "names no day"),
    (["--frobnicate"], "unknown option"),
    (["bar", "--format", "{nope}"], "unknown placeholder"),
]:
    status, out, err = run(*args)
    check(status == 1 and out == "" and err.count("\n") == 1 and err.startswith("lunisol-cal: ")
          and message in err, f"{args}: {status} {out!r} {err!r}")

# A file that cannot be written: status 2, nothing written anywhere.
status, out, err = run("day", "-o", "/nonexistent-folder/day.txt")
check(status == 2 and out == "" and err.count("\n") == 1, f"-o into no folder: {status} {err!r}")
with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "day.json")
    status, out, err = run("day", "--json", "2024-02-10", "-o", path)
    check(status == 0 and out == "" and json.load(open(path, encoding="utf-8"))["date"] == "2024-02-10",
          f"-o FILE: {status} {err!r}")
    check(os.listdir(folder) == ["day.json"], f"a temporary file left: {os.listdir(folder)}")

# --json is JSON.
status, out, err = run("day", "--json", "2024-02-04T16:40")
day = json.loads(out)
check(status == 0 and day["term"]["name"] == "立春" and day["pillars"]["year"] == "癸卯"
      and day["holiday"] == {"name": "春节", "kind": "work"} and day["lines"][0].startswith("公历"),
      f"day --json: {out}")
status, out, err = run("bar", "-H", "2024-02-10T08:00")
bar = json.loads(out)
check(set(bar) == {"text", "tooltip", "class"} and bar["text"] == "正月初一"
      and bar["class"] == ["festival", "holiday"] and out.count("\n") == 1, f"bar: {out}")

# A month under a fixed -H: not a terminal, so no highlight; every column lines up.
status, out, err = run("-H", "2024-02-10", "-S", "2", "2024")
lines = out.splitlines()
check(status == 0 and "\033" not in out, f"month: {status} {out!r}")
check(lines[0].strip() == "2024年2月" and lines[1].split() == list("日一二三四五六"), f"month head: {lines[:2]}")
check(all(width(line) <= 34 for line in lines), f"month wider than 34 columns: {out}")
# Day numbers stand over their lunar texts: cut by display columns into cells of 4 with a blank
# between, a cell holds a number exactly where the cell below holds a lunar text.
def cells(line):
    starts, column = {}, 0  # display column -> the character that starts there
    for c in line:
        starts[column] = c
        column += width(c)
    for gap in range(4, min(column, 34), 5):
        check(starts.get(gap) == " ", f"no blank at column {gap}: {line!r}")
    found, column, cell = [], 0, ""
    for c in line:
        if column % 5 == 4:
            found.append(cell.strip())
            cell = ""
        else:
            cell += c
        column += width(c)
    found.append(cell.strip())
    return found + [""] * (7 - len(found))


for numbers, lunar in zip(lines[2::2], lines[3::2]):
    check([bool(c) for c in cells(numbers)] == [bool(c) for c in cells(lunar)],
          f"columns do not line up:\n{numbers}\n{lunar}")
check(lines[2].split() == ["1", "2", "3"] and lines[3].split() == ["廿二", "廿三", "廿四"],
      f"first week: {lines[2:4]}")
check(lines[4].split()[0] == "4班" and lines[5].split()[0] == "立春", f"second week: {lines[4:6]}")
# -M: Monday first.
status, out, err = run("-M", "2", "2024")
check(out.splitlines()[1].split() == list("一二三四五六日"), f"-M head: {out}")
# The locale's first weekday: Monday in zh_CN, Sunday under C.
if "zh_CN.utf8" in subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout:
    status, out, err = run("2", "2024", env={"LC_ALL": "zh_CN.UTF-8"})
    check(out.splitlines()[1].split()[0] == "一", f"zh_CN first weekday: {out}")
# A whole year: twelve months, three across, every line at most three months wide.
status, out, err = run("2024")
check(status == 0 and out.count("月") >= 12 and all(width(l) <= 3 * 34 + 2 * 3 for l in out.splitlines()),
      "the year 2024")

# Other calendars' files, and files made to hang a reader: each folder's days over ten years, as
# the .dates files beside them say (with the local times of timed ones where they give them),
# within the run's time limit.
def dates_line(event, with_times):
    line = event["date"]
    if with_times and event["start"]:
        line += " " + event["start"][11:16]
        if event["end"] and event["end"] != event["start"]:
            line += "-" + event["end"][11:16]
    return line


files = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "events")
clients = os.path.join(files, "clients")
for folder in [os.path.join(clients, c) for c in sorted(os.listdir(clients))] + [os.path.join(files, "hostile")]:
    expected = set()
    for f in os.listdir(folder):
        if f.endswith(".dates"):
            with open(os.path.join(folder, f), encoding="utf-8") as lines:
                expected |= {l.strip() for l in lines if l.strip() and not l.startswith("#")}
    with_times = any(len(l) > 10 for l in expected)
    if not with_times:
        expected = {l[:10] for l in expected}
    status, out, err = run("events", "--json", "--dir", folder, "--from", "2026-01-01", "--to",
                           "2035-12-31", env={"TZ": "Asia/Shanghai"})
    got = {dates_line(e, with_times) for e in json.loads(out)} if status == 0 else set()
    check(status == 0 and got == expected and err == "",
          f"events of {folder}: status {status}, {len(got ^ expected)} lines differ, {err}")

# import: Apple's lunar files into the folder (the window's by default, --dir another), with the
# window's summary; each stored once with no RSCALE rule, giving the days of its .dates file.
# A file refused whole: status 2, the summary on standard output and the reason on standard error.
apple = os.path.join(clients, "apple")
with tempfile.TemporaryDirectory() as home:
    env = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"), "TZ": "Asia/Shanghai"}
    lunar = sorted(f for f in os.listdir(apple) if f.startswith("lunar-") and f.endswith(".ics"))
    for name in lunar:
        status, out, err = run("import", os.path.join(apple, name), env=env)
        check((status, out, err) == (0, "Events imported: 1.\n", ""), f"import {name}: {status} {out!r} {err!r}")
    folder = os.path.join(home, "data", "lunisol", "events")
    stored = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    check(len(stored) == len(lunar), f"import: files {stored}")
    for name in stored:
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            text = f.read()
        check("RSCALE" not in text.replace("X-LUNISOL-RRULE:RSCALE", ""), f"import: {name} keeps an RSCALE rule")
    status, out, err = run("import", os.path.join(apple, lunar[0]), env=env)
    check((status, out) == (0, "Events imported: 0; already there, skipped: 1.\n"), f"import again: {status} {out!r}")
    expected = set()
    for name in lunar:
        with open(os.path.join(apple, name[:-4] + ".dates"), encoding="utf-8") as lines:
            expected |= {l.strip() for l in lines if l.strip() and not l.startswith("#")}
    status, out, err = run("events", "--dir", folder, "--from", "2026-01-01", "--to", "2035-12-31", env=env)
    check({line.split("\t")[0] for line in out.splitlines()} == expected, "import: the days read back")
    bad = os.path.join(home, "bad.ics")
    with open(bad, "w", encoding="utf-8") as f:
        f.write("hello, world\n")
    other = os.path.join(home, "other")
    status, out, err = run("import", bad, "--dir", other, env=env)
    check(status == 2 and out == "Nothing imported: not an iCalendar file.\n" and err == f"lunisol-cal: cannot import the file: {bad} (not an iCalendar file)\n"
          and not os.path.exists(other), f"import a bad file: {status} {out!r} {err!r}")
    status, out, err = run("import", env=env)
    check(status == 1 and out == "" and "import takes one file" in err, f"import without a file: {status} {err!r}")

if failures:
    print(f"{len(failures)} failed")
    sys.exit(1)
print("lunisol-cal ran as expected")
