#!/usr/bin/python3
"""The tray of the real program on every kind of notification area: under Xvfb with openbox,
a StatusNotifierItem watcher-and-host of the test's own (sni_host.py) on the run's session
bus, and the XEmbed tray trayer, each started before or after the program and ended again.

Usage: tray_run.py PROGRAM OUTPUT_DIR
The clock is fixed at 10 March 2024 00:30 in Shanghai (libfaketime), so the icon's hint is
known. Every process started here is ended by its own id, also when a check fails.
"""
import os
import re
import select
import subprocess
import sys
import time

import dbus

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_run import FAKETIME_LIB, TITLE, Desktop, Failure, check, report_failure, until  # noqa: E402

PROGRAM, OUTPUT = sys.argv[1], sys.argv[2]
SNI_HOST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sni_host.py")
ITEM, MENU = "org.kde.StatusNotifierItem", "com.canonical.dbusmenu"
PROPERTIES = "org.freedesktop.DBus.Properties"
HINT = "Lunisol — 2024年3月10日 农历二月初一"


class Tray:
    """The run's desktop, the program on it and the test's tray host."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.bus = dbus.bus.BusConnection(desktop.env["DBUS_SESSION_BUS_ADDRESS"])
        self.env = dict(desktop.env, TZ="Asia/Shanghai", FAKETIME="@2024-03-10 00:30:00",
                        LD_PRELOAD=FAKETIME_LIB, QT_QPA_PLATFORM="xcb")
        self.host = self.trayer = None

    # The program ---------------------------------------------------------------------------
    def start_program(self, *args, hidden=False):
        self.program = self.desktop.start([PROGRAM, *args], env=self.env)
        if not hidden:  # a hidden window may have no X window yet
            self.window = self.desktop.tool("xdotool", "search", "--sync", "--name",
                                            f"^{re.escape(TITLE)}$", timeout=60).splitlines()[0]
        self.service = f"org.kde.StatusNotifierItem-{self.program.pid}-lunisol1"
        until(lambda: self.bus.name_has_owner(self.service), "the item's name on the bus")
        return self.program

    def visible(self):
        return bool(self.desktop.tool("xdotool", "search", "--onlyvisible", "--name",
                                      f"^{re.escape(TITLE)}$"))

    def close(self):
        """The window manager's close request, as from the close box."""
        self.desktop.tool("wmctrl", "-c", TITLE)

    def ended(self, what, timeout=15):
        try:
            status = self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end: {what}")
        check(status == 0, f"{what}: the program ended with status {status}")

    def xembed_icon(self):
        """The program's small window embedded in trayer, if there is one."""
        for w in self.desktop.tool("xdotool", "search", "--onlyvisible", "--classname",
                                   "lunisol").splitlines():
            size = re.search(r"Geometry: (\d+)x(\d+)",
                             self.desktop.tool("xdotool", "getwindowgeometry", w))
            if w != self.window and size and int(size.group(1)) <= 32 and int(size.group(2)) <= 32:
                return w
        return None

    # What a host reads and does --------------------------------------------------------------
    def item(self):
        return self.bus.get_object(self.service, "/StatusNotifierItem")

    def menu(self):
        """The menu's entries as (id, label, enabled), brought up to date first."""
        menu = self.bus.get_object(self.service, "/MenuBar")
        menu.AboutToShow(0, dbus_interface=MENU)
        _, (_, _, children) = menu.GetLayout(0, -1, [], dbus_interface=MENU)
        entries = []
        for child_id, properties, _ in children:
            label = "-" if properties.get("type") == "separator" else str(properties["label"])
            entries.append((int(child_id), label, bool(properties.get("enabled", True))))
        return entries

    def hide_enabled(self):
        return [e for e in self.menu() if e[1] == "隐藏"][0][2]

    def click(self, label):
        entry = [e for e in self.menu() if e[1] == label][0]
        self.bus.get_object(self.service, "/MenuBar").Event(
            entry[0], "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0),
            dbus_interface=MENU)

    # The tray hosts --------------------------------------------------------------------------
    def without_tray(self, label):
        """No notification area: closing would end the program, so 隐藏 is disabled."""
        until(lambda: not self.hide_enabled(), "隐藏 disabled without a tray")
        check(True, f"{label}: 隐藏 is disabled")

    def host_arrives(self, label):
        """A panel that comes after the program gets the item, and 隐藏 works again."""
        self.start_host()
        check(self.host_says(f"registered {self.service} /StatusNotifierItem"),
              f"{label}: the watcher received the item")
        until(self.hide_enabled, "隐藏 enabled once the host is there")
        check(True, f"{label}: 隐藏 is enabled")

    def start_host(self):
        self.host = self.desktop.start(["/usr/bin/python3", SNI_HOST], stdout=subprocess.PIPE)
        self.host_output = b""
        check(self.host_says("ready"), "the watcher-and-host is on the bus")

    def host_says(self, line, timeout=15):
        """Waits for a line of the host that starts with `line`. The pipe is read with os.read:
        a buffered readline may take two lines at once and leave select() nothing to see."""
        deadline = time.time() + timeout
        fd = self.host.stdout.fileno()
        while True:
            while b"\n" in self.host_output:
                said, self.host_output = self.host_output.split(b"\n", 1)
                if said.decode().strip().startswith(line):
                    return True
            ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.time()))
            if not ready:
                return False
            chunk = os.read(fd, 4096)
            if not chunk:
                return False
            self.host_output += chunk

    def end_host(self):
        self.host.terminate()
        self.host.wait(5)
        until(lambda: not self.bus.name_has_owner("org.kde.StatusNotifierWatcher"),
              "the watcher leaves the bus")

    def start_trayer(self):
        self.trayer = self.desktop.start(
            ["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
             "--height", "24", "--transparent", "false"])
        until(lambda: self.desktop.tool("xdotool", "search", "--classname", "trayer"),
              "trayer's window")
        time.sleep(0.5)


def main():
    desktop = Desktop()
    os.makedirs(OUTPUT, exist_ok=True)
    try:
        desktop.start_x()
        desktop.start_session_bus()
        desktop.start(["openbox"])
        until(lambda: subprocess.run(["wmctrl", "-m"], env=desktop.env,
                                     capture_output=True).returncode == 0, "openbox")
        run(Tray(desktop))
        print("PASS: the tray on every kind of notification area", flush=True)
        return 0
    except (Failure, subprocess.SubprocessError, dbus.DBusException, IndexError) as e:
        report_failure(desktop, e)
        return 1
    finally:
        desktop.end_all()


def run(tray):
    # No notification area at all: closing would end the program, so 隐藏 is disabled.
    tray.start_program()
    tray.without_tray("no tray at all")

    # A panel that starts after the program gets the item, and closing hides again.
    tray.host_arrives("SNI late")
    properties = tray.item().GetAll(ITEM, dbus_interface=PROPERTIES)
    check(properties["Id"] == "lunisol" and properties["Title"] == "Lunisol" and
          properties["Status"] == "Active" and properties["Category"] == "ApplicationStatus",
          "the item's Id, Title, Status and Category")
    check(properties["Menu"] == "/MenuBar", "the item names its menu")
    check(str(properties["ToolTip"][2]) == HINT, f"the hint: {properties['ToolTip'][2]}")
    sizes = [(int(w), int(h), len(pixels)) for w, h, pixels in properties["IconPixmap"]]
    check([s[0] for s in sizes] == [16, 22, 24, 32, 48, 64] and
          all(w == h and n == w * h * 4 for w, h, n in sizes), f"the icon's pictures {sizes}")
    check([(label, enabled) for _, label, enabled in tray.menu()] ==
          [("显示", True), ("隐藏", True), ("-", True), ("关于", True), ("关闭", True), ("-", True),
           ("提醒列表…", True), ("导入…", True), ("导出到其他日历…", True),
           ("更新节假日数据", True), ("每周第一天：星期日", True), ("每周第一天：星期一", True),
           ("显示周数", True), ("登录时启动", True), ("调休上班提醒", True)],
          "the menu's layout: 显示, 隐藏, separator, 关于, 关闭, separator, 提醒列表…, 导入…, "
          "导出到其他日历…, 更新节假日数据, the settings")
    tray.close()
    until(lambda: not tray.visible(), "the window hides")
    check(tray.program.poll() is None, "closing hides the window, the program runs on")
    tray.item().Activate(0, 0, dbus_interface=ITEM)
    until(tray.visible, "the window shows")
    check(True, "Activate shows the window")
    tray.click("关闭")
    tray.ended("关闭 from the item's menu")
    check(tray.host_says(f"gone {tray.service}"), "the item left the watcher")

    # A panel there from the start takes the item at once; when it goes, closing ends.
    tray.start_program()
    check(tray.host_says(f"registered {tray.service} /StatusNotifierItem"),
          "SNI first: the item registers at the start")
    until(tray.hide_enabled, "隐藏 enabled with the host")
    tray.end_host()
    until(lambda: not tray.hide_enabled(), "隐藏 disabled once the host is gone")
    check(True, "SNI gone: 隐藏 is disabled at once")
    tray.close()
    tray.ended("closing without any tray")

    # XEmbed after the program: Qt embeds its icon when the tray appears. Then SNI later: one
    # icon at a time, and back to XEmbed when the panel goes.
    tray.start_program()
    until(lambda: not tray.hide_enabled(), "隐藏 disabled without a tray")
    tray.start_trayer()
    until(lambda: tray.xembed_icon() is not None, "the icon in trayer")
    check(True, "XEmbed late: the icon is in trayer")
    until(tray.hide_enabled, "隐藏 enabled with trayer")
    check(True, "XEmbed late: 隐藏 is enabled")
    tray.start_host()
    check(tray.host_says(f"registered {tray.service} /StatusNotifierItem"),
          "SNI late beside XEmbed: the item registers")
    until(lambda: tray.xembed_icon() is None, "the icon leaves trayer")
    check(True, "one icon at a time: the XEmbed icon gave way to the item")
    tray.end_host()
    until(lambda: tray.xembed_icon() is not None, "the icon back in trayer")
    check(True, "SNI gone: the icon is back in trayer")
    check(tray.hide_enabled(), "with trayer 隐藏 stays enabled")
    tray.close()
    until(lambda: not tray.visible(), "the window hides")
    check(tray.program.poll() is None, "closing hides the window into trayer")
    tray.program.terminate()
    tray.ended("SIGTERM")

    # SNI first beside an XEmbed tray: Qt made its own icon for the watcher at the start, so
    # when the panel goes there is no icon for trayer: closing ends the program.
    tray.start_host()
    tray.start_program()
    check(tray.host_says(f"registered {tray.service} /StatusNotifierItem"),
          "SNI first beside XEmbed: the item registers")
    time.sleep(1)
    check(tray.xembed_icon() is None, "no second icon in trayer")
    tray.end_host()
    until(lambda: not tray.hide_enabled(), "隐藏 disabled once the host is gone")
    check(tray.xembed_icon() is None, "no icon in trayer: Qt's icon belongs to the bus")
    tray.close()
    tray.ended("closing after the panel went")
    tray.trayer.terminate()
    tray.trayer.wait(5)

    # The login start (--hidden). Without a notification area the window shows after all.
    tray.start_program("--hidden", hidden=True)
    until(tray.visible, "the window of a hidden start without a tray")
    check(True, "--hidden without a tray: the window shows after all")
    tray.close()
    tray.ended("closing the window of a hidden start without a tray")
    # With one the window waits there; Activate shows it, and hides it again while it is shown
    # and active.
    tray.start_host()
    tray.start_program("--hidden", hidden=True)
    check(tray.host_says(f"registered {tray.service} /StatusNotifierItem"),
          "--hidden with a panel: the item registers")
    time.sleep(4)
    check(not tray.visible(), "--hidden with a panel: the window stays hidden")
    tray.item().Activate(0, 0, dbus_interface=ITEM)
    until(tray.visible, "the window shows")
    check(True, "Activate shows the hidden window")
    time.sleep(0.5)
    tray.item().Activate(0, 0, dbus_interface=ITEM)
    until(lambda: not tray.visible(), "the window hides")
    check(True, "Activate hides the shown, active window")
    tray.program.terminate()
    tray.ended("SIGTERM")
    tray.end_host()


if __name__ == "__main__":
    sys.exit(main())
