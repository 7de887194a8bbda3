#!/usr/bin/python3
"""Whole runs of lunisol-cal, from process start to exit, against `date` and a bare C++ program.

Usage: cli_runs.py LUNISOL_CAL BARE_PROGRAM [RUNS]
Each command is started RUNS times (default 200) with posix_spawn, its output thrown away, and
waited for; the runs of the commands are interleaved so that a busy moment of the machine
falls on all of them alike. Prints the median and the 90th percentile of each in milliseconds.
(No memory figure: a spawned child's peak resident size counts the spawning Python's.)
"""
import os
import statistics
import sys
import tempfile
import time

CAL, BARE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 200
DATE = "/usr/bin/date"

COMMANDS = [
    ("date", [DATE]),
    ("bare C++ program", [BARE]),
    ("lunisol-cal day --json", [CAL, "day", "--json"]),
    ("lunisol-cal bar", [CAL, "bar"]),
    ("lunisol-cal (one month)", [CAL]),
    ("lunisol-cal -y 2024 (a whole year)", [CAL, "-y", "2024"]),
]


def run_once(argv, env, devnull):
    actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=actions)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)} failed with status {os.waitstatus_to_exitcode(status)}")
    return elapsed * 1000


def main():
    with tempfile.TemporaryDirectory() as home:
        # No holiday files of the machine's own; the locale of a Chinese desktop where there
        # is one.
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_DATA_HOME": os.path.join(home, "d"),
               "XDG_DATA_DIRS": os.path.join(home, "none"), "LC_ALL": "C.UTF-8"}
        devnull = os.open(os.devnull, os.O_WRONLY)
        times = {name: [] for name, _ in COMMANDS}
        for name, argv in COMMANDS:  # warm the page cache
            run_once(argv, env, devnull)
        for _ in range(RUNS):
            for name, argv in COMMANDS:
                times[name].append(run_once(argv, env, devnull))
        print(f"whole runs, {RUNS} each (ms: median, 90th percentile)")
        for name, _ in COMMANDS:
            t = sorted(times[name])
            p90 = t[int(len(t) * 0.9) - 1]
            print(f"  {name:36} {statistics.median(t):6.2f}  {p90:6.2f}")


main()
