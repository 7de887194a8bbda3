#!/usr/bin/python3
"""The real program on an X server with a window manager and a notification area, driven by
real mouse and keyboard events (xdotool) and read the way a screen reader reads it (AT-SPI).

Usage: desktop_run.py PROGRAM OUTPUT_DIR
Started at 9 March 2024 23:30 in Shanghai (libfaketime): the period is 子时 and the selected
date 10 March 2024. Screenshots of both query modes go to OUTPUT_DIR. Every process started
here is ended by its own id, also when a check fails.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid

PROGRAM, OUTPUT = sys.argv[1], sys.argv[2]
TITLE = "Lunisol V0.1.11.10"
FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
MARK = "LUNISOL_E2E_RUN"

# Places on the window (client coordinates), from the window's form.
RADIO_GREGORIAN, RADIO_LUNAR = (15, 12), (15, 29)
PREV_YEAR, PREV_MONTH, NEXT_MONTH = (16, 54), (43, 54), (236, 54)
YEAR_EDIT, MONTH_ARROW = (78, 54), (161, 54)


def cell(col, row):
    """The middle of a grid cell: the grid starts at (0, 95) inside a 2-pixel border."""
    return 2 + col * 67 + 33, 97 + row * 33 + 16


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what, flush=True)


def until(condition, what, timeout=15):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if condition():
            return
        time.sleep(0.2)
    raise Failure(f"waited in vain: {what}")


class Desktop:
    def __init__(self):
        self.run_id = uuid.uuid4().hex
        self.home = tempfile.mkdtemp(prefix="lunisol-e2e-")
        self.processes = []
        self.env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.home, LC_ALL="C.UTF-8",
                        **{MARK: self.run_id})
        self.env.pop("QT_QPA_PLATFORM", None)

    # Processes ---------------------------------------------------------------------------
    def start(self, args, env=None, stdout=subprocess.DEVNULL):
        process = subprocess.Popen(args, env=env or self.env, stdout=stdout,
                                   stderr=open(os.path.join(self.home, os.path.basename(args[0]) + ".log"), "ab"))
        self.processes.append(process)
        return process

    def end_all(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        # What the session bus started for us (the accessibility registry) carries our mark.
        for pid in os.listdir("/proc"):
            if not pid.isdigit() or int(pid) == os.getpid():
                continue
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    if f"{MARK}={self.run_id}".encode() in f.read().split(b"\0"):
                        os.kill(int(pid), signal.SIGKILL)
            except OSError:
                pass
        shutil.rmtree(self.home, ignore_errors=True)

    def tool(self, *args, timeout=20):
        return subprocess.run(args, env=self.env, capture_output=True, text=True,
                              timeout=timeout).stdout.strip()

    # The desktop ---------------------------------------------------------------------------
    def start_x(self):
        """An X server on a display it picks itself, so that parallel runs never collide."""
        read, write = os.pipe()
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write,), env=self.env, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.home, "Xvfb.log"), "ab")))
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        self.env["DISPLAY"] = f":{number}"
        # Wait until it answers: the number comes as soon as the server has its socket.
        for _ in range(100):
            if number and subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env,
                                         capture_output=True).returncode == 0:
                return
            time.sleep(0.1)
        raise Failure("no X server could be started")

    def start_session_bus(self):
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        # The accessibility bus must be there before the program starts: asking for it starts it
        # (as a service of the session bus, so it carries this run's mark).
        for _ in range(100):
            reply = self.tool("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                              "/org/a11y/bus", "org.a11y.Bus.GetAddress")
            if "unix:" in reply:
                return
            time.sleep(0.1)
        raise Failure("no accessibility bus")

    def start_window_manager(self):
        """openbox for the close requests, trayer beside it for the notification area."""
        self.start(["openbox"])
        for _ in range(100):
            if subprocess.run(["wmctrl", "-m"], env=self.env, capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        else:
            raise Failure("no window manager")
        self.start(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
                    "--height", "24", "--transparent", "false"])
        for _ in range(100):
            if self.tool("xdotool", "search", "--classname", "trayer"):
                time.sleep(0.5)
                return
            time.sleep(0.1)
        raise Failure("no notification area")


def start_desktop(desktop):
    """X, the session and accessibility buses, openbox and trayer; this process reads the
    accessibility bus of that session from then on."""
    desktop.start_x()
    desktop.start_session_bus()
    desktop.start_window_manager()
    os.environ.update({k: desktop.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})


def accessible_program():
    """The program as a screen reader finds it on the accessibility bus, read afresh."""
    import pyatspi  # only once the buses exist
    for _ in range(50):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Lunisol":
                app.clearCache() if hasattr(app, "clearCache") else None
                return app
        time.sleep(0.2)
    raise Failure("the program is not on the accessibility bus")


def accessible_nodes(role):
    """The program's nodes of a role, the items of lists and tables left out."""
    found = []

    def walk(node):
        if node is None:
            return
        if node.getRoleName() == role:
            found.append(node)
        if node.getRoleName() not in ("list", "table"):
            for child in node:
                walk(child)
    walk(accessible_program())
    return found


def run_on_desktop(run, what, output=None):
    """run(desktop) on a desktop of its own, ended also when a check fails: the exit status."""
    desktop = Desktop()
    if output:
        os.makedirs(output, exist_ok=True)
    try:
        run(desktop)
        print(f"PASS: {what}", flush=True)
        return 0
    except (Failure, subprocess.SubprocessError, IndexError, StopIteration, OSError) as e:
        report_failure(desktop, e)
        return 1
    finally:
        desktop.end_all()


def report_failure(desktop, error):
    """What went wrong, with the end of each log the run's processes wrote."""
    print("FAIL:", error, flush=True)
    for log in sorted(os.listdir(desktop.home)) if os.path.isdir(desktop.home) else []:
        if log.endswith(".log"):
            print(f"--- {log}\n" + open(os.path.join(desktop.home, log), errors="replace").read()[-2000:])


def main():
    return run_on_desktop(run, "the program on a desktop", OUTPUT)


def run(desktop):
    start_desktop(desktop)
    import pyatspi  # after the buses exist

    program_env = dict(desktop.env, TZ="Asia/Shanghai", FAKETIME="@2024-03-09 23:30:00",
                       LD_PRELOAD=FAKETIME_LIB, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_QPA_PLATFORM="xcb")
    program = desktop.start([PROGRAM], env=program_env)
    window = desktop.tool("xdotool", "search", "--sync", "--name", f"^{re.escape(TITLE)}$",
                          timeout=60).splitlines()[0]
    time.sleep(1)

    def xdo(*args):
        subprocess.run(["xdotool", *args], env=desktop.env, check=True, timeout=20)
        time.sleep(0.4)

    def click(place, button="1", win=None):
        xdo("mousemove", "--window", win or window, str(place[0]), str(place[1]), "click", button)

    application, nodes = accessible_program, accessible_nodes

    def texts():
        """What a screen reader reads on the window."""
        frames = [f.name for f in nodes("frame")]
        radios = [r.name for r in nodes("radio button")]
        combos = nodes("combo box")
        lists = []
        for combo in combos[:3]:
            edit = [c for c in combo if c is not None and c.getRoleName() == "text"][0]
            lists.append(edit.queryText().getText(0, -1))
        return {"clock": frames[0], "festivals": frames[2], "ganzi": frames[3],
                "gregorian": radios[0], "lunar": radios[1], "year": lists[0], "month": lists[1],
                "day": lists[2], "period": combos[3].name}

    def grid():
        table = nodes("table")[0]
        return table.queryTable(), table

    def cell_name(col, row):
        table, _ = grid()
        return table.getAccessibleAt(row, col).name

    def cell_names():
        """The names of the 7 x 7 cells, row by row, read fresh."""
        table, _ = grid()
        return [[table.getAccessibleAt(row, col).name for col in range(7)] for row in range(7)]

    def cell_states(col, row):
        table, _ = grid()
        states = table.getAccessibleAt(row, col).getState()
        return {name for name, state in (("selected", pyatspi.STATE_SELECTED),
                                         ("focused", pyatspi.STATE_FOCUSED))
                if states.contains(state)}

    def box_labels():
        return [n.name for n in nodes("label")]

    def answer_box(expected):
        """Waits for the message box, reads it, and answers it from the keyboard."""
        for _ in range(50):
            if expected in box_labels():
                break
            time.sleep(0.2)
        check(expected in box_labels(), f"message box «{expected}»")
        xdo("key", "Return")
        for _ in range(50):
            if expected not in box_labels():
                return
            time.sleep(0.2)
        raise Failure(f"the message box «{expected}» stayed")

    def pick_item(combo_index, name):
        """Clicks an item of a dropped list where the screen reader says it is."""
        combo = nodes("combo box")[combo_index]
        items = [item for child in combo if child is not None and child.getRoleName() == "list"
                 for item in child if item is not None and item.name == name]
        check(len(items) == 1, f"the dropped list offers {name}")
        box = items[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdo("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")

    def screenshot(name):
        path = os.path.join(OUTPUT, name)
        subprocess.run(["import", "-window", window, path], env=desktop.env, check=True, timeout=20)
        return path

    def pixel(path, x, y):
        return subprocess.run(["convert", path, "-format", f"%[pixel:p{{{x},{y}}}]", "info:"],
                              capture_output=True, text=True, timeout=20).stdout.strip()

    def close_box():
        """Clicks the close box on the window manager's frame, at the right of the title bar."""
        left, right, top, bottom = (int(n) for n in re.findall(
            r"\d+", desktop.tool("xprop", "-id", window, "_NET_FRAME_EXTENTS").split("=")[-1]))
        info = desktop.tool("xwininfo", "-id", window)
        x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
        y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
        width = int(re.search(r"Width:\s+(\d+)", info).group(1))
        xdo("mousemove", str(x + width + right - 11), str(y - top // 2), "click", "1")

    def tray_icon():
        """The program's small window embedded in the notification area."""
        for w in desktop.tool("xdotool", "search", "--onlyvisible", "--classname", "lunisol").splitlines():
            size = re.search(r"Geometry: (\d+)x(\d+)", desktop.tool("xdotool", "getwindowgeometry", w))
            if w != window and size and int(size.group(1)) <= 32 and int(size.group(2)) <= 32:
                return w
        print(desktop.tool("xdotool", "search", "--classname", "lunisol"))
        return None

    def visible():
        return bool(desktop.tool("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(TITLE)}$"))

    # At the start: 子时 opens 10 March 2024 at 23:30 on the 9th.
    start = texts()
    check(start["period"] == "子时: 23点 --凌晨1 点前", "period 子时 at 23:30")
    check(start["gregorian"] == "公历: 2024年 3月 10日", "10 March 2024 selected")
    check(start["clock"].startswith("现在时间: 2024/3/9 23:3"), "the clock line")
    check(cell_name(0, 3) == "2024年3月10日 星期日，农历二月初一，已选中，23点后属次日子时",
          "the selected 10th says its whole day (二月 opens on it) and that it is the 子时 after 23:00")
    check(cell_name(6, 2) == "2024年3月9日 星期六，农历正月廿九，今天", "today's cell says so")
    check(start["ganzi"].endswith(" 23点后属次日子时"), f"the pillar line says so too ({start['ganzi']})")
    check(cell_name(3, 4) == "2024年3月20日 星期三，农历二月十一，春分", "a term day's cell")
    check(cell_name(0, 0) == "Sun" and cell_name(4, 1) == "", "header cells and empty cells")
    buttons = {n.name for role in ("push button", "button") for n in nodes(role)}
    check({"上一年", "上一月", "下一月", "下一年", "今天"} <= buttons,
          f"the step buttons have Chinese names ({sorted(buttons)})")
    check(nodes("combo box")[3].description == "时辰", "the period list says what it lists")

    shot = screenshot("gregorian.png")
    # March 2024 starts on a Friday: today (the 9th) in column 6 of week row 2, Sunday the 3rd
    # in column 0 of row 2; inside the cell, off its text.
    today = pixel(shot, 2 + 6 * 67 + 4, 97 + 2 * 33 + 4)
    sunday = pixel(shot, 2 + 0 * 67 + 4, 97 + 2 * 33 + 4)
    check(today in ("srgb(255,255,208)", "rgb(255,255,208)"), f"today's cell is pale yellow ({today})")
    check(sunday in ("srgb(255,238,238)", "rgb(255,238,238)"), f"a Sunday's cell is pink ({sunday})")
    crop = subprocess.run(["convert", shot, "-crop", f"60x28+{2 + 4}+{97 + 2 * 33 + 2}", "txt:"],
                          capture_output=True, text=True, timeout=20).stdout
    reds = sum(1 for r, g, b in re.findall(r"#([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})", crop)
               if int(r, 16) > 150 and int(g, 16) < 90 and int(b, 16) < 90)
    check(reds > 5, f"a Sunday's text is red ({reds} red pixels)")

    # February 2024, its cells as a screen reader reads them, then a key press that moves the
    # selection, heard through the events that screen readers listen to.
    click(PREV_MONTH)
    february = cell_names()
    print("The cells of February 2024:")
    for row in february[1:]:
        for name in row:
            if name:
                print("  «%s»" % name)
    check(february[2][6] == "2024年2月10日 星期六，农历正月初一，春节，弥勒佛圣诞，春节 放假，已选中",
          "the 10th: 春节 with its day off, selected")
    check(february[2][0] == "2024年2月4日 星期日，农历蜡月廿五，立春，春节 调休上班",
          "the 4th: 立春, a make-up working day")
    check(february[2][5] == "2024年2月9日 星期五，农历蜡月三十，除夕", "the 9th: 除夕")
    check(february[0][0] == "Sun" and february[1][:4] == [""] * 4 and february[5][5:] == [""] * 2
          and february[6] == [""] * 7, "header cells keep their weekday names, empty cells are nameless")

    from gi.repository import GLib
    heard = []

    def hear(event):
        try:
            heard.append((event.type, event.detail1, event.source.name))
        except Exception as e:  # a source gone meanwhile
            heard.append((event.type, event.detail1, repr(e)))
    kinds = ("object:state-changed:focused", "object:state-changed:selected", "focus:")
    pyatspi.Registry.registerEventListener(hear, *kinds)
    try:
        click(cell(6, 2))  # the selected 10th: the grid takes the focus, the date stays
        time.sleep(0.5)  # the program learns of the listener
        heard.clear()
        xdo("key", "Left")  # the 10th is a Saturday, in the last column
        ninth = "2024年2月9日 星期五，农历蜡月三十，除夕，已选中"
        tenth = "2024年2月10日 星期六，农历正月初一，春节，弥勒佛圣诞，春节 放假"
        announced = {("object:state-changed:focused", 1, ninth), ("object:state-changed:selected", 1, ninth),
                     ("object:state-changed:selected", 0, tenth)}
        deadline = time.time() + 5
        while time.time() < deadline and not announced <= set(heard):
            GLib.MainContext.default().iteration(False) or time.sleep(0.02)
        for event in heard:
            print("  heard:", event)
        check(("object:state-changed:focused", 1, ninth) in heard,
              "the key press is announced: the 9th takes the focus")
        check(("object:state-changed:selected", 1, ninth) in heard,
              "the key press is announced: the 9th is selected")
        check(("object:state-changed:selected", 0, tenth) in heard,
              "the key press is announced: the 10th is no longer selected")

        # Back into the grid from the keyboard: a reader lands on the selected day.
        xdo("key", "shift+Tab")
        heard.clear()
        xdo("key", "Tab")
        deadline = time.time() + 5
        while time.time() < deadline and ("object:state-changed:focused", 1, ninth) not in heard:
            GLib.MainContext.default().iteration(False) or time.sleep(0.02)
        check(("object:state-changed:focused", 1, ninth) in heard,
              "tabbing into the grid puts the focus on the selected day")
    finally:
        pyatspi.Registry.deregisterEventListener(hear, *kinds)
    check(cell_states(5, 2) == {"selected", "focused"} and cell_states(6, 2) == set(),
          "the 9th is the current cell, the 10th no longer")
    check(texts()["gregorian"] == "公历: 2024年 2月 9日", "the key selected the 9th")
    click(NEXT_MONTH)

    # A day cell, then the step buttons.
    click(cell(3, 4))
    after = texts()
    check(after["gregorian"] == "公历: 2024年 3月 20日", "a click on the 20th selects it")
    check("春分" in after["lunar"], "the lunar line names the term of the 20th")
    click(NEXT_MONTH)
    check(texts()["gregorian"] == "公历: 2024年 4月 20日", "Next Month")
    click(PREV_YEAR)
    check(texts()["gregorian"] == "公历: 2023年 4月 20日", "Prev Year")

    # The wheel and the keys over the grid. April 2023 begins on a Saturday: the 20th, a
    # Thursday, stands in column 4 of week row 4.
    click(cell(4, 4))
    xdo("click", "4")
    check(texts()["gregorian"] == "公历: 2023年 3月 20日", "a wheel notch up: the month before")
    xdo("click", "5", "click", "5")
    check(texts()["gregorian"] == "公历: 2023年 5月 20日", "two notches down: two months on")
    for key, expected in (("Home", "2023年 5月 1日"), ("Left", "2023年 4月 30日"),
                          ("Right", "2023年 5月 1日"), ("Up", "2023年 4月 24日"),
                          ("End", "2023年 4月 30日"), ("Down", "2023年 5月 7日"),
                          ("Next", "2023年 6月 7日"), ("Prior", "2023年 5月 7日"),
                          ("ctrl+Next", "2024年 5月 7日"), ("ctrl+Prior", "2023年 5月 7日")):
        xdo("key", key)
        check(texts()["gregorian"] == "公历: " + expected, f"{key} on the grid: {expected}")
    screenshot("grid-focus.png")

    # Tab reaches every control, the step buttons among them, and shows where it is.
    def focused():
        for role in ("push button", "button", "radio button", "combo box", "table", "text"):
            for node in nodes(role):
                if node.getState().contains(pyatspi.STATE_FOCUSED):
                    return node.name or role
        return None
    reached = []
    for _ in range(14):
        xdo("key", "Tab")
        reached.append(focused())
        if reached[-1] == "上一月":
            screenshot("button-focus.png")
    print("  Tab went through:", reached)
    check({"上一年", "上一月", "下一月", "下一年", "今天"} <= set(reached),
          "Tab reaches the five step buttons")
    for _ in range(14):
        if focused() == "下一月":
            break
        xdo("key", "Tab")
    xdo("key", "space")
    check(texts()["gregorian"] == "公历: 2023年 6月 7日", "Space on 下一月 steps a month")
    click(PREV_MONTH)
    click(PREV_MONTH)
    click(cell(4, 4))
    check(texts()["gregorian"] == "公历: 2023年 4月 20日", "back on 20 April 2023")

    # Lunar mode, and the leap month of lunar 2023 from the month list.
    click(RADIO_LUNAR)
    lunar = texts()
    check(lunar["year"] == "2023" and lunar["month"] == "三月", "lunar mode shows lunar 2023, 三月")
    screenshot("lunar.png")
    click(MONTH_ARROW)
    pick_item(1, "闰二")
    leap = texts()
    check("闰二初一" in leap["lunar"] and "[2023 -2 1]" in leap["lunar"], "the leap month is selected")
    check(leap["gregorian"] == "公历: 2023年 3月 22日", "闰二初一 is 22 March 2023")
    check(cell_name(3, 4) == "2023年3月22日 星期三，农历闰二月初一，已选中",
          "the leap month's first day says 闰二月")

    before_letters = texts()
    # Letters in the year list: each keystroke is reported, and a step changes nothing.
    click(YEAR_EDIT)
    xdo("key", "ctrl+a")
    for typed in ("a", "ab", "abc"):
        xdo("type", "--delay", "50", typed[-1])
        answer_box(f"'{typed}' is not a valid integer value")
    click(NEXT_MONTH)
    answer_box("'abc' is not a valid integer value")
    after_letters = texts()
    check(after_letters.pop("year") == "abc", "the year list keeps what was typed")
    for texts_then in (before_letters, after_letters):
        texts_then.pop("clock", None)  # the clock runs on
    before_letters.pop("year")
    check(after_letters == before_letters, "the date and every other text stayed as they were")


    before_hiding = texts()
    # The close box hides the window; the program and its tray icon stay.
    close_box()
    time.sleep(0.5)
    check(not visible(), "closing hides the window")
    check(program.poll() is None, "the program keeps running")
    tray = tray_icon()
    check(tray is not None, "the tray icon stays")
    tray = [tray]
    xdo("mousemove", "--window", tray[0], "8", "8", "sleep", "0.3", "mousedown", "1", "mouseup", "1",
        "sleep", "0.05", "mousedown", "1", "mouseup", "1")
    time.sleep(0.5)
    check(visible(), "a double click on the tray icon shows the window")
    shown = texts()
    shown.pop("clock")
    before_hiding.pop("clock")
    check(shown == before_hiding, "the window comes back with the same texts")

    # A single click on the icon: once the double-click interval has passed, it hides the
    # window that was shown and active, and shows it again.
    time.sleep(1)
    xdo("mousemove", "--window", tray[0], "8", "8", "click", "1")
    time.sleep(1)
    check(not visible(), "a single click on the tray icon hides the shown window")
    xdo("mousemove", "--window", tray[0], "8", "8", "click", "1")
    time.sleep(1)
    check(visible(), "a single click on the tray icon shows the hidden window")

    # The tray menu's 关闭 ends the program: the fourth entry from the top.
    xdo("mousemove", "--window", tray[0], "8", "8", "click", "3")
    xdo("key", "Down", "Down", "Down", "Down", "Return")
    try:
        status = program.wait(15)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end from the tray menu")
    check(status == 0, f"the program ended with status {status}")

    # Left running over midnight: the clock line ticks and the today mark moves on its own.
    program_env["FAKETIME"] = "@2024-03-09 23:59:57"
    program = desktop.start([PROGRAM], env=program_env)
    window = desktop.tool("xdotool", "search", "--sync", "--name", f"^{re.escape(TITLE)}$",
                          timeout=60).splitlines()[0]
    tenth = (2 + 0 * 67 + 4, 97 + 3 * 33 + 4)  # Sunday the 10th: column 0 of week row 3
    deadline = time.time() + 5
    while time.time() < deadline:
        clock = texts()["clock"]
        mark = pixel(screenshot("midnight.png"), *tenth)
        if clock.startswith("现在时间: 2024/3/10") and mark in ("srgb(255,255,208)", "rgb(255,255,208)"):
            break
        time.sleep(0.3)
    check(clock.startswith("现在时间: 2024/3/10"), f"the clock line passed midnight ({clock})")
    check(mark in ("srgb(255,255,208)", "rgb(255,255,208)"), f"today's mark moved to the 10th ({mark})")
    check(texts()["gregorian"] == "公历: 2024年 3月 10日", "the selected date stayed")
    program.terminate()
    check(program.wait(15) == 0, "SIGTERM ends the program with status 0")


if __name__ == "__main__":
    sys.exit(main())
