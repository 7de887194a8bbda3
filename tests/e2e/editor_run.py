#!/usr/bin/python3
"""A day to remember added through the real program's window with the mouse and the keyboard:
a right click on a day opens its menu, «添加提醒…» the editor, typed into from the keyboard;
then the event file in the events folder, the day's mark (pixels and the cell's spoken name),
its hint, Shift+F10's menu with the new event, and the reminder on the desktop, recorded by a
notification server of the test's own on the run's private session bus.

Usage: editor_run.py PROGRAM OUTPUT_DIR
Started at 10 September 2027 08:59:00 in Shanghai (libfaketime, the clock running on): the new
event's reminder, on the day at 09:00 (the editor's default), comes due within the run. Every
process started here is ended by its own id, also when a check fails.
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_run import (FAKETIME_LIB, TITLE, Failure, accessible_nodes, accessible_program, cell,  # noqa: E402
                         check, run_on_desktop, start_desktop)

PROGRAM, OUTPUT = sys.argv[1], sys.argv[2]
SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "notification_server.py")
RADIO_LUNAR = (15, 29)
TENTH = (5, 2)  # Friday 10 September 2027: column 5 of week row 2


def main():
    return run_on_desktop(run, "an event added through the window", OUTPUT)


def run(desktop):
    start_desktop(desktop)
    import pyatspi  # after the buses exist

    notifications = open(os.path.join(desktop.home, "notifications.out"), "w+")
    # Its input held open: the server ends at the end of its input.
    desktop.processes.append(subprocess.Popen(["/usr/bin/python3", SERVER], env=desktop.env, stdin=subprocess.PIPE,
                                              stdout=notifications, stderr=subprocess.STDOUT))

    def notified():
        notifications.seek(0)
        return [line.rstrip("\n") for line in notifications if line.startswith("notify ")]

    for _ in range(100):
        notifications.seek(0)
        if "ready" in notifications.read():
            break
        time.sleep(0.1)
    else:
        raise Failure("the notification server did not start")

    data = os.path.join(desktop.home, "data")
    folder = os.path.join(data, "lunisol", "events")
    program_env = dict(desktop.env, TZ="Asia/Shanghai", FAKETIME="@2027-09-10 08:59:00",
                       LD_PRELOAD=FAKETIME_LIB, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_QPA_PLATFORM="xcb", XDG_DATA_HOME=data,
                       XDG_STATE_HOME=os.path.join(desktop.home, "state"))
    desktop.start([PROGRAM], env=program_env)
    window = desktop.tool("xdotool", "search", "--sync", "--name", f"^{re.escape(TITLE)}$",
                          timeout=60).splitlines()[0]
    time.sleep(1.5)

    def xdo(*args):
        subprocess.run(["xdotool", *args], env=desktop.env, check=True, timeout=30)
        time.sleep(0.4)

    def click(place, button="1"):
        xdo("mousemove", "--window", window, str(place[0]), str(place[1]), "click", button)

    application, nodes = accessible_program, accessible_nodes

    def cell_name(col, row):
        table = nodes("table")[0].queryTable()
        return table.getAccessibleAt(row, col).name

    def open_menu(*action):
        """Opens a day's menu and reads its items where a screen reader hears them: the menu
        is no child of the application's tree, its items take the focus."""
        from gi.repository import GLib
        heard = []

        def hear(event):
            try:
                if event.source.getRoleName() == "menu item":
                    heard.append([item.name for item in event.source.parent if item is not None])
            except Exception:  # a source gone meanwhile
                pass
        kinds = ("object:state-changed:focused", "focus:")
        pyatspi.Registry.registerEventListener(hear, *kinds)
        try:
            time.sleep(0.5)  # the program learns of the listener
            xdo(*action)
            deadline = time.time() + 5
            while time.time() < deadline and not heard:
                GLib.MainContext.default().iteration(False) or time.sleep(0.02)
        finally:
            pyatspi.Registry.deregisterEventListener(hear, *kinds)
        return heard[-1] if heard else []

    def wait_for(condition, seconds=5):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.2)
        return condition()

    def screenshot(name):
        path = os.path.join(OUTPUT, name)
        subprocess.run(["import", "-window", window, path], env=desktop.env, check=True, timeout=20)
        return path

    def events_slot(path):
        """The bottom right quarter of the 10th's cell, where an event's mark stands."""
        x, y = cell(*TENTH)
        return subprocess.run(["convert", path, "-crop", f"30x14+{x + 1}+{y + 1}", "+repage", "txt:"],
                              capture_output=True, text=True, timeout=20).stdout.splitlines()[1:]

    # Lunar mode: the new event is a lunar date, repeated every lunar year.
    click(RADIO_LUNAR)
    click(cell(*TENTH))  # the grid focused as it will be after the menu
    before = events_slot(screenshot("editor-before.png"))
    check(not os.path.isdir(folder) or not os.listdir(folder), "the events folder starts empty")

    # A right click on the 10th selects it and opens its menu; Return takes «添加提醒…».
    x, y = cell(*TENTH)
    items = open_menu("mousemove", "--window", window, str(x), str(y), "click", "3")
    check(items == ["添加提醒…"], f"the day's menu offers 添加提醒… ({items})")
    check(cell_name(*TENTH).startswith("2027年9月10日 星期五，农历八月初十") and "已选中" in cell_name(*TENTH),
          "the right click selected the 10th")
    xdo("key", "Return")
    editor = wait_for(lambda: desktop.tool("xdotool", "search", "--onlyvisible", "--name", "^添加提醒$"))
    check(bool(editor), "the editor opened")
    subprocess.run(["import", "-window", "root", os.path.join(OUTPUT, "editor-open.png")],
                   env=desktop.env, check=True, timeout=20)
    # A list's name is its value; what it is comes from the label that names it.
    def says(node):
        labels = [r.getTarget(i).name for r in node.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
        return (node.getRoleName(), node.name, labels)
    fields = [says(n) for role in ("combo box", "text", "check box", "spin button")
              for n in nodes(role)]
    print("  the editor's fields:", fields)
    named = {name for _, name, _ in fields} | {label for _, _, labels in fields for label in labels}
    check({"标题", "备注", "年", "提醒", "提前几天", "提醒时间", "日期(D)：", "重复(R)：", "计岁(C)："} <= named,
          "the editor's fields say what they are to a screen reader")

    # The keyboard alone: the title is typed, OK is Return.
    xdo("type", "--delay", "60", "妈妈生日")
    xdo("key", "Return")
    check(wait_for(lambda: not desktop.tool("xdotool", "search", "--onlyvisible", "--name", "^添加提醒$")),
          "OK closed the editor")
    files = wait_for(lambda: os.path.isdir(folder) and [f for f in os.listdir(folder) if f.endswith(".ics")])
    check(files and len(files) == 1, f"one event file in the events folder ({files})")
    text = open(os.path.join(folder, files[0]), encoding="utf-8", newline="").read().replace("\r\n ", "")
    check("SUMMARY:妈妈生日" in text, "the file holds the title")
    check("X-LUNISOL-RRULE:RSCALE=CHINESE\\;FREQ=YEARLY\\;BYMONTH=8\\;BYMONTHDAY=10\\;SKIP=BACKWARD" in text,
          "the file holds the lunar rule: every year on 八月初十")
    check("TRIGGER:PT9H" in text, "the reminder: on the day at 09:00")

    # The mark, the spoken name and the hint follow the folder.
    check(wait_for(lambda: cell_name(*TENTH).endswith("，提醒：妈妈生日")),
          f"the cell's spoken name ends with the event ({cell_name(*TENTH)})")
    after = events_slot(screenshot("editor-after.png"))
    changed = sum(1 for a, b in zip(before, after) if a.split()[1:] != b.split()[1:])
    check(changed > 3, f"the 10th carries a mark ({changed} pixels of its events slot changed)")
    x, y = cell(*TENTH)
    xdo("mousemove", "--window", window, str(x), str(y + 5), "sleep", "0.2", "mousemove", "--window",
        window, str(x + 2), str(y + 5))

    def tooltip():
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "Lunisol":
                continue
            for top in app:
                if top is not None and top.getRoleName() in ("tool tip", "window"):
                    names = [top.name] + [c.name for c in top if c is not None]
                    for name in names:
                        if "[提醒]" in (name or ""):
                            return name
        return None
    hint = wait_for(tooltip, 8)
    check(hint is not None and hint.startswith("[提醒] 妈妈生日 (农历八月初十)"), f"the hint names the event ({hint!r})")

    # Shift+F10 on the grid: the day's menu now offers the edit too.
    click(cell(*TENTH))
    items = open_menu("key", "shift+F10")
    check(items == ["添加提醒…", "编辑“妈妈生日”…"], f"Shift+F10 offers 添加提醒… and 编辑“妈妈生日”… ({items})")
    xdo("key", "Escape")
    items = open_menu("key", "Menu")
    check(items == ["添加提醒…", "编辑“妈妈生日”…"], f"the menu key offers the same ({items})")
    xdo("key", "Escape")

    # 09:00: the reminder on the desktop.
    expected = "\t".join(["妈妈生日", "今天 · 农历八月初十 · 2027年9月10日", "default|显示"])
    told = wait_for(lambda: [n for n in notified() if n.endswith(expected)], 90)
    notifications.seek(0)
    check(len(told) == 1, f"the reminder came at 09:00 ({notifications.read()!r})")


if __name__ == "__main__":
    sys.exit(main())
