#!/usr/bin/python3
"""A start of the window removes what writes killed before their rename left in the folders it
writes in (the events, the user's data, the state, the settings), and nothing else: not the
temporary file of a write still running, not a link, not a name that only looks like one."""
import os
import signal
import subprocess
import sys
import tempfile
import time

program = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


with tempfile.TemporaryDirectory() as home:
    events = f"{home}/data/lunisol/events"
    data = f"{home}/data/lunisol"
    state = f"{home}/state/lunisol"
    config = f"{home}/config/lunisol"
    runtime = f"{home}/run"
    for folder in (events, state, config):
        os.makedirs(folder)
    os.mkdir(runtime, 0o700)
    # A process id that no process has any more: the killed writer's.
    ended = subprocess.Popen(["true"])
    ended.wait()
    gone = ended.pid
    left = [f"{events}/.0c1d@lunisol.ics.{gone}.Ab3dEf", f"{data}/.holidays-cn.downloaded.csv.{gone}.x9Y8z7",
            f"{state}/.reminders-shown.{gone}.QwErTy", f"{config}/.lunisol.conf.{gone}.Zz0Zz0"]
    kept = [f"{events}/birthday.ics", f"{events}/.birthday.ics.{os.getpid()}.Ab3dEf",
            f"{events}/.birthday.ics.Ab3dEf", f"{events}/.birthday.ics.{gone}.Ab3dE",
            f"{events}/birthday.ics.{gone}.Ab3dEf", f"{state}/.skipped-files.{gone}.Ab3dEf~"]
    for path in left + kept:
        with open(path, "w") as f:
            f.write("BEGIN:VCALENDAR\r\n")
    link = f"{events}/.birthday.ics.{gone}.Link00"
    os.symlink(f"{events}/birthday.ics", link)

    env = dict(os.environ, HOME=home, XDG_DATA_HOME=f"{home}/data", XDG_STATE_HOME=f"{home}/state",
               XDG_CONFIG_HOME=f"{home}/config", XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen")
    window = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and any(os.path.lexists(p) for p in left):
            time.sleep(0.1)
        for path in left:
            check(not os.path.lexists(path), f"left by a killed write, still there: {path}")
        for path in kept:
            check(os.path.isfile(path), f"not ours to remove, gone: {path}")
        check(os.path.islink(link), f"a link of that name, gone: {link}")
    finally:
        window.send_signal(signal.SIGTERM)
        window.wait(timeout=10)

if failures:
    sys.exit(1)
print("ok")
