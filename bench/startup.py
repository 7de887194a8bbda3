#!/usr/bin/python3
"""Start-up time and peak memory of the program against a bare Qt window, under Xvfb.

Usage: startup.py PROGRAM BARE_WINDOW [RUNS] [--events N --writer WRITER]
With --events, both programs start with a home whose events folder holds N files, copies of
the kinds WRITER (lunisol_events_writer) writes: the window reads them just after its first
frame, so they should not move the first frame, only the memory.
Each run starts the process, waits until the X server reports its window mapped and then
first drawn (the complete first frame), and reads its peak resident memory (VmHWM) before
ending it. Prints the medians side by side,
in two settings: a bare X server, and a desktop as at a login (a session bus, an XEmbed
notification area and a StatusNotifierItem watcher with its host).
"""
import argparse
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import Xlib.display
import Xlib.error
from Xlib import X
from Xlib.ext import damage

SNI_HOST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e", "sni_host.py")

ARGS = argparse.ArgumentParser()
ARGS.add_argument("program")
ARGS.add_argument("bare")
ARGS.add_argument("runs", nargs="?", type=int, default=15)
ARGS.add_argument("--events", type=int, default=0)
ARGS.add_argument("--writer")
OPTIONS = ARGS.parse_args()
PROGRAM, BARE, RUNS = OPTIONS.program, OPTIONS.bare, OPTIONS.runs


def fill_events(home, count, writer):
    """count event files in home's events folder: the writer's kinds, each copy its own UID."""
    source = os.path.join(home, "source")
    subprocess.run([writer, source, "2024-01-01", "2024-12-31"], check=True,
                   stdout=subprocess.DEVNULL)
    kinds = [open(os.path.join(source, n), encoding="utf-8").read() for n in sorted(os.listdir(source))]
    folder = os.path.join(home, "data", "lunisol", "events")
    os.makedirs(folder)
    for i in range(count):
        text = re.sub(r"^UID:.*$", f"UID:bench-{i}@lunisol", kinds[i % len(kinds)], count=1,
                      flags=re.MULTILINE)
        with open(os.path.join(folder, f"bench-{i}.ics"), "w", encoding="utf-8", newline="") as f:
            f.write(text)
    shutil.rmtree(source)


def start_x():
    """An X server on a display it picks itself, so that parallel runs never collide."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    # Wait until it answers: the number comes as soon as the server has its socket.
    for _ in range(100):
        if subprocess.run(["xdotool", "getdisplaygeometry"], env=dict(os.environ, DISPLAY=f":{number}"),
                          capture_output=True).returncode == 0:
            return xvfb, number
        time.sleep(0.1)
    raise SystemExit("no X server")


class Watcher:
    """Told by the X server itself when a new top-level window maps and when it is first drawn.

    Damage is asked for on every window as it is created, so that no drawing can come before
    the watch; with no background the server draws nothing on a map, and Qt puts a window's
    whole first frame in one request, so the first damage is the complete first frame.
    """

    def __init__(self, number):
        self.display = Xlib.display.Display(f":{number}")
        if not self.display.has_extension("DAMAGE"):
            raise SystemExit("the X server has no DAMAGE extension")
        self.display.damage_query_version()
        self.damage_notify = self.display.query_extension("DAMAGE").first_event + damage.DamageNotifyCode
        # A window may be gone before its damage is asked for: nothing to watch then.
        self.display.set_error_handler(lambda *_: None)
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()

    def title(self, window):
        try:
            name = window.get_full_property(self.display.intern_atom("_NET_WM_NAME"), 0)
            return name.value.decode(errors="replace") if name else (window.get_wm_name() or "")
        except Xlib.error.XError:
            return ""

    def wait(self, start, process, prefix, limit=60):
        """Milliseconds from start until the process's window titled prefix... maps and is drawn."""
        created, mapped, drawn, window = set(), None, None, None
        while drawn is None:
            if time.monotonic() - start > limit or process.poll() is not None:
                return None
            if not self.display.pending_events():
                select.select([self.display], [], [], 0.05)
                if not self.display.pending_events():
                    continue
            event = self.display.next_event()
            now = (time.monotonic() - start) * 1000
            if event.type == X.CreateNotify:
                event.window.damage_create(damage.DamageReportNonEmpty)
                created.add(event.window.id)
            elif event.type == X.MapNotify and mapped is None and event.window.id in created:
                if self.title(event.window).startswith(prefix):
                    mapped, window = now, event.window.id
            elif event.type == self.damage_notify and window is not None:
                if event.drawable.id == window:
                    drawn = now
            self.display.flush()
        return mapped, drawn


def measure(watcher, env, args, title):
    log = tempfile.TemporaryFile()
    start = time.monotonic()
    process = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=log)
    try:
        times = watcher.wait(start, process, title)
        if times is None:
            log.seek(0)
            raise SystemExit(f"no window {title} (exit status {process.poll()}): "
                             + log.read().decode(errors="replace")[-500:])
        time.sleep(0.3)  # let it settle, then read its peak
        with open(f"/proc/{process.pid}/status") as f:
            peak = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
        return times[0], times[1], peak / 1024
    finally:
        process.terminate()
        process.wait(10)


def desktop(env, started):
    """A session bus, trayer and an SNI watcher-and-host, as a panel at a login runs them."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    started.append(bus)
    env = dict(env, DBUS_SESSION_BUS_ADDRESS=bus.stdout.readline().decode().strip())
    started.append(subprocess.Popen(["trayer", "--edge", "bottom", "--align", "right",
                                     "--widthtype", "request", "--height", "24"],
                                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    host = subprocess.Popen(["/usr/bin/python3", SNI_HOST], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    started.append(host)
    if host.stdout.readline().strip() != "ready":
        raise SystemExit("the StatusNotifierItem host did not start")
    time.sleep(0.5)
    return env


def compare(watcher, env):
    """Both programs started in turn, so that whatever else the machine does weighs on both."""
    subjects = (("bare Qt window", [BARE], "Bare Qt window"), ("Lunisol", [PROGRAM], "Lunisol V"))
    for _, args, title in subjects:
        measure(watcher, env, args, title)  # one start to warm the caches
    runs = {name: [] for name, _, _ in subjects}
    for _ in range(RUNS):
        for name, args, title in subjects:
            runs[name].append(measure(watcher, env, args, title))
    results = {name: [statistics.median(r[i] for r in rs) for i in range(3)]
               for name, rs in runs.items()}
    print(f"{'':16}{'mapped (ms)':>14}{'first frame (ms)':>18}{'peak RSS (MB)':>16}   median of {RUNS}")
    for name, (mapped, drawn, mb) in results.items():
        print(f"{name:16}{mapped:14.1f}{drawn:18.1f}{mb:16.1f}")
    bare, lunisol = results["bare Qt window"], results["Lunisol"]
    print(f"ratio {lunisol[1] / bare[1]:.2f} x to the first frame ({lunisol[0] / bare[0]:.2f} x to the "
          f"map), {lunisol[2] - bare[2]:+.1f} MB")


def main():
    runtime = tempfile.mkdtemp(prefix="lunisol-bench-")
    os.chmod(runtime, 0o700)
    xvfb, number = start_x()
    env = dict(os.environ, DISPLAY=f":{number}", XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    home = None
    if OPTIONS.events:
        home = tempfile.mkdtemp(prefix="lunisol-bench-home-")
        fill_events(home, OPTIONS.events, OPTIONS.writer)
        env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_STATE_HOME=os.path.join(home, "state"), XDG_CONFIG_HOME=os.path.join(home, "config"))
        print(f"== {OPTIONS.events} event files in the events folder")
    started = []
    try:
        print("== bare X server: no session bus, no notification area")
        watcher = Watcher(number)
        compare(watcher, env)
        print("== desktop: session bus, XEmbed tray (trayer), StatusNotifierItem watcher and host")
        compare(watcher, desktop(env, started))
    finally:
        for process in reversed(started):
            process.terminate()
            process.wait(10)
        xvfb.terminate()
        xvfb.wait(10)
        os.rmdir(runtime) if not os.listdir(runtime) else None
        if home:
            shutil.rmtree(home)


if __name__ == "__main__":
    main()
