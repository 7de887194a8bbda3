#!/usr/bin/python3
"""Start-up time and peak memory of the program against a bare Qt window, under Xvfb.

Usage: startup.py PROGRAM BARE_WINDOW [RUNS]
Each run starts the process, waits until its window is mapped (xdotool search) and
reads its peak resident memory (VmHWM) before ending it. Prints the medians side by side,
in two settings: a bare X server, and a desktop as at a login (a session bus, an XEmbed
notification area and a StatusNotifierItem watcher with its host).
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

SNI_HOST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e", "sni_host.py")

PROGRAM, BARE = sys.argv[1], sys.argv[2]
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 15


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


def measure(env, args, title):
    log = tempfile.TemporaryFile()
    process = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=log)
    start = time.monotonic()
    try:
        # xdotool's own --sync looks only twice a second; ask every few milliseconds instead.
        while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=env,
                             capture_output=True).returncode != 0:
            if time.monotonic() - start > 60 or process.poll() is not None:
                log.seek(0)
                raise SystemExit(f"no window {title} (exit status {process.poll()}): "
                                 + log.read().decode(errors="replace")[-500:])
            time.sleep(0.005)
        elapsed = time.monotonic() - start
        time.sleep(0.3)  # let it settle, then read its peak
        with open(f"/proc/{process.pid}/status") as f:
            peak = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
        return elapsed * 1000, peak / 1024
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


def compare(env):
    """Both programs started in turn, so that whatever else the machine does weighs on both."""
    subjects = (("bare Qt window", [BARE], "^Bare Qt window$"), ("Lunisol", [PROGRAM], "^Lunisol V"))
    for _, args, title in subjects:
        measure(env, args, title)  # one start to warm the caches
    runs = {name: [] for name, _, _ in subjects}
    for _ in range(RUNS):
        for name, args, title in subjects:
            runs[name].append(measure(env, args, title))
    results = {name: (statistics.median(r[0] for r in rs), statistics.median(r[1] for r in rs))
               for name, rs in runs.items()}
    print(f"{'':16}{'start-up (ms)':>16}{'peak RSS (MB)':>16}   median of {RUNS}")
    for name, (ms, mb) in results.items():
        print(f"{name:16}{ms:16.1f}{mb:16.1f}")
    bare, lunisol = results["bare Qt window"], results["Lunisol"]
    print(f"ratio {lunisol[0] / bare[0]:.2f} x start-up, {lunisol[1] - bare[1]:+.1f} MB")


def main():
    runtime = tempfile.mkdtemp(prefix="lunisol-bench-")
    os.chmod(runtime, 0o700)
    xvfb, number = start_x()
    env = dict(os.environ, DISPLAY=f":{number}", XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    started = []
    try:
        print("== bare X server: no session bus, no notification area")
        compare(env)
        print("== desktop: session bus, XEmbed tray (trayer), StatusNotifierItem watcher and host")
        compare(desktop(env, started))
    finally:
        for process in reversed(started):
            process.terminate()
            process.wait(10)
        xvfb.terminate()
        xvfb.wait(10)
        os.rmdir(runtime) if not os.listdir(runtime) else None


if __name__ == "__main__":
    main()
