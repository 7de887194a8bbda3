#!/usr/bin/python3
"""Screenshots of the real program on an X server (Xvfb) with a window manager (openbox), at a
fixed moment (libfaketime), in a light or a dark desktop palette, at any scale.

Usage: screenshots.py PROGRAM OUTPUT.png MOMENT [--dark] [--scale N] [--click X,Y ...]
                      [--rclick X,Y ...] [--key KEYS ...] [--type TEXT ...]
MOMENT is a Shanghai time such as "2024-02-10 10:30:00"; the window opens on its day. Each
--click clicks the window at X,Y (unscaled window coordinates) before the shot: 15,29 is the
lunar mode, 161,54 the month list's arrow. With clicks, the whole screen is taken, so that an
opened list shows. --rclick clicks with the right button (a day's menu), --key presses keys as
xdotool names them ("Down Return", "shift+F10"), --type types text; all of them in the order
given. With --rclick, --key or --type the shot is the whole screen cut to what is drawn on it
(a dialog may stand beside the window).
The dark palette is a KDE colour scheme in a home folder of the run's own, which Qt reads
when the desktop says it is KDE. docs/screenshot.png and docs/screenshot-dark.png are made
with: screenshots.py build/app/lunisol docs/screenshot.png "2024-02-10 10:30:00" [--dark]
Every process started here is ended by its own id.
"""
import argparse
import os
import shutil
import subprocess
import tempfile
import time

FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"

# Window, view (lists, the grid), button and selection colours of a dark scheme.
DARK_KDEGLOBALS = """[General]
ColorScheme=LunisolDark

[Colors:Window]
BackgroundNormal=53,53,53
ForegroundNormal=255,255,255

[Colors:View]
BackgroundNormal=42,42,42
ForegroundNormal=255,255,255
BackgroundAlternate=66,66,66

[Colors:Button]
BackgroundNormal=53,53,53
ForegroundNormal=255,255,255

[Colors:Selection]
BackgroundNormal=42,130,218
ForegroundNormal=0,0,0

[Colors:Tooltip]
BackgroundNormal=53,53,53
ForegroundNormal=255,255,255
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("output")
    parser.add_argument("moment")
    parser.add_argument("--dark", action="store_true")
    parser.add_argument("--scale", default="1")
    parser.add_argument("--click", dest="steps", action="append", type=lambda v: ("1", v), default=[])
    parser.add_argument("--rclick", dest="steps", action="append", type=lambda v: ("3", v))
    parser.add_argument("--key", dest="steps", action="append", type=lambda v: ("key", v))
    parser.add_argument("--type", dest="steps", action="append", type=lambda v: ("type", v))
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix="lunisol-shot-")
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               LC_ALL="C.UTF-8")
    env.pop("QT_QPA_PLATFORM", None)
    processes = []

    def start(command, **kwargs):
        process = subprocess.Popen(command, env=kwargs.pop("env", env), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **kwargs)
        processes.append(process)
        return process

    try:
        read, write = os.pipe()
        processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "2000x1500x24", "-nolisten", "tcp",
             "-noreset"], pass_fds=(write,), env=env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))
        os.close(write)
        with os.fdopen(read) as f:
            env["DISPLAY"] = ":" + f.readline().strip()
        start(["openbox"])
        for _ in range(100):
            if subprocess.run(["wmctrl", "-m"], env=env, capture_output=True).returncode == 0:
                break
            time.sleep(0.1)

        program_env = dict(env, TZ="Asia/Shanghai", FAKETIME="@" + args.moment,
                           LD_PRELOAD=FAKETIME_LIB, QT_QPA_PLATFORM="xcb",
                           QT_SCALE_FACTOR=args.scale)
        if args.dark:
            os.makedirs(env["XDG_CONFIG_HOME"])
            with open(os.path.join(env["XDG_CONFIG_HOME"], "kdeglobals"), "w") as f:
                f.write(DARK_KDEGLOBALS)
            program_env.update(XDG_CURRENT_DESKTOP="KDE", KDE_SESSION_VERSION="5",
                               KDE_FULL_SESSION="true")
        start([args.program], env=program_env)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Lunisol V"],
                                env=env, capture_output=True, text=True, timeout=60).stdout.split()[0]
        time.sleep(2)  # the lists fill and the first frame settles
        # The window with the window manager's frame around it.
        frame = subprocess.run(["xdotool", "getwindowgeometry", window], env=env,
                               capture_output=True, text=True).stdout
        parent = subprocess.run(["xwininfo", "-id", window, "-tree"], env=env, capture_output=True,
                                text=True).stdout
        target = window
        for line in parent.splitlines():
            if line.strip().startswith("Parent window id:"):
                candidate = line.split()[3]
                if "(the root window)" not in line:
                    target = candidate
        for kind, value in args.steps:
            if kind == "key":
                command = ["key", "--delay", "150", *value.split()]
            elif kind == "type":
                command = ["type", "--delay", "80", value]
            else:
                x, y = (round(int(n) * float(args.scale)) for n in value.split(","))
                command = ["mousemove", "--window", window, str(x), str(y), "click", kind]
            subprocess.run(["xdotool", *command], env=env, check=True, timeout=60)
            time.sleep(0.8)
        if args.steps:
            target = "root"
        subprocess.run(["import", "-window", target, args.output], env=env, check=True, timeout=30)
        if any(kind != "1" for kind, _ in args.steps):  # what is drawn: the window and its dialogs
            subprocess.run(["convert", args.output, "-trim", "+repage", args.output], check=True, timeout=30)
        elif args.steps:  # the window's part of the screen, with room below it for a list
            geometry = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True,
                                      text=True).stdout
            left = int(geometry.split("Absolute upper-left X:")[1].split()[0])
            top = int(geometry.split("Absolute upper-left Y:")[1].split()[0])
            width = int(geometry.split("Width:")[1].split()[0])
            height = int(geometry.split("Height:")[1].split()[0])
            subprocess.run(["convert", args.output, "-crop", f"{width}x{height}+{left}+{top}",
                            "+repage", args.output], check=True, timeout=30)
        print(args.output, frame.split("\n")[2].strip() if frame.count("\n") > 2 else "")
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
