#!/usr/bin/python3
"""The real program under a Wayland compositor: weston on its headless backend (pixman, so
that its screenshooter works), Qt's Wayland platform, the run's own session bus.

Usage: wayland_run.py PROGRAM OUTPUT_DIR
Checks that the program starts and draws its window (a screenshot: wayland.png in
OUTPUT_DIR), that without a tray 隐藏 is disabled (so closing would end the program), and
that its StatusNotifierItem reaches a watcher-and-host of the test's own, whose clicks show
the window and end the program. Nothing from outside can press the close box under Wayland,
and the frame is drawn by Qt itself (weston offers no server-side frames), so neither is
checked here. Every process started here is ended by its own id, also when a check fails.
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

import dbus

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_run import FAKETIME_LIB, Desktop, Failure, check, report_failure  # noqa: E402
from tray_run import ITEM, Tray, until  # noqa: E402

PROGRAM, OUTPUT = sys.argv[1], sys.argv[2]
SOCKET = "lunisol-wayland"
SUNDAY = "rgb(255,238,238)"  # the fill of the Sundays' cells


class WaylandTray(Tray):
    """The tray helpers without an X server: the window is known by its picture."""

    def start_program(self):
        self.program = self.desktop.start([PROGRAM], env=self.env)
        self.service = f"org.kde.StatusNotifierItem-{self.program.pid}-lunisol1"
        until(lambda: self.bus.name_has_owner(self.service), "the item's name on the bus", 60)
        return self.program

    def screenshot(self):
        """weston's screenshooter writes into the folder it runs in."""
        folder = tempfile.mkdtemp(dir=self.desktop.home)
        subprocess.run(["weston-screenshooter"], cwd=folder, env=self.desktop.env, check=True,
                       timeout=20, capture_output=True)
        shots = glob.glob(os.path.join(folder, "*.png"))
        if not shots:
            raise Failure("weston-screenshooter wrote no picture")
        path = os.path.join(OUTPUT, "wayland.png")
        shutil.move(shots[0], path)
        return path

    def sunday_pixels(self):
        """How many pixels of the screen have the Sundays' fill."""
        shot = self.screenshot()
        out = subprocess.run(["convert", shot, "-fill", "black", "+opaque", SUNDAY, "-fill", "white",
                              "-opaque", SUNDAY, "-format", "%[fx:round(mean*w*h)]", "info:"],
                             capture_output=True, text=True, timeout=20).stdout.strip()
        return int(out or 0)

    def visible(self):
        return self.sunday_pixels() > 200


def main():
    desktop = Desktop()
    os.makedirs(OUTPUT, exist_ok=True)
    desktop.env.pop("DISPLAY", None)
    desktop.env["XDG_RUNTIME_DIR"] = desktop.home  # made with mode 0700, as weston wants
    desktop.env["WAYLAND_DISPLAY"] = SOCKET
    try:
        bus = desktop.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                            stdout=subprocess.PIPE)
        desktop.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        desktop.start(["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                       f"--socket={SOCKET}", "--width=1024", "--height=768", "--idle-time=0"])
        until(lambda: os.path.exists(os.path.join(desktop.home, SOCKET)), "weston's socket")
        tray = WaylandTray(desktop)
        tray.env["QT_QPA_PLATFORM"] = "wayland"
        run(tray)
        print("PASS: the program under Wayland", flush=True)
        return 0
    except (Failure, subprocess.SubprocessError, dbus.DBusException, IndexError, ValueError) as e:
        report_failure(desktop, e)
        return 1
    finally:
        desktop.end_all()  # weston too, by its pid


def run(tray):
    tray.start_program()
    until(tray.visible, "the window on the screen", 30)
    check(True, f"the window is drawn under Wayland ({tray.sunday_pixels()} pixels of the Sundays' cells)")
    check(tray.program.poll() is None, "the program runs")
    check(tray.env["QT_QPA_PLATFORM"] == "wayland" and
          "wayland" in open(f"/proc/{tray.program.pid}/maps").read(),
          "the program uses Qt's Wayland platform")
    # No tray under Wayland without a watcher: closing would end the program.
    tray.without_tray("Wayland without SNI")
    tray.host_arrives("Wayland with SNI")
    tray.click("隐藏")
    until(lambda: not tray.visible(), "the window hides")
    check(tray.program.poll() is None, "隐藏 hides the window, the program runs on")
    tray.item().Activate(0, 0, dbus_interface=ITEM)
    until(tray.visible, "the window shows again")
    check(True, "Activate shows the window again")
    tray.click("关闭")
    tray.ended("关闭 from the item's menu")
    tray.end_host()

    # Without a watcher the program still ends cleanly.
    tray.start_program()
    until(tray.visible, "the window on the screen", 30)
    tray.program.terminate()
    tray.ended("SIGTERM under Wayland")


if __name__ == "__main__":
    sys.exit(main())
