#!/usr/bin/python3
"""`lunisol --update-holidays` against a local HTTP server, with no display.

The clock is set to June 2027 (libfaketime), so the update asks for 2028 only. The server
serves a good yearly file, a year not published, a malformed file, one larger than 1 MB, one
that never answers, redirects on the same server and away from it; the existing cases check
the exact state of the data folder after each run (the user's own file never touched, a
failure changing nothing) and the marks that the program then reads.

usage: holiday_update_run.py LUNISOL PRINT_HOLIDAYS
"""
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import zh_locale  # noqa: E402

LUNISOL, PRINT_HOLIDAYS = sys.argv[1:3]
FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"

YEAR_2028 = {
    "$schema": "https://example.org/schema.json",
    "year": 2028,
    "papers": ["https://www.gov.cn/zhengce/example.htm"],
    "days": [
        {"name": "元旦", "date": "2028-01-01", "isOffDay": True},
        {"name": "春节", "date": "2028-01-29", "isOffDay": False},
        {"name": "春节", "date": "2028-01-26", "isOffDay": True},
        {"name": "国庆节、中秋节", "date": "2028-10-01", "isOffDay": True},
    ],
}
MARKS_2028 = ("2028-01-01 休 元旦\n2028-01-26 休 春节\n2028-01-29 班 春节\n"
              "2028-10-01 休 国庆节、中秋节\n")
USER_FILE = "date,name,off_day,notice\n2028-10-01,我的假日,1,\n"

hang = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send(self, status, body=b"", headers=()):
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except BrokenPipeError:  # the client gave up on a body too large, as it should
            pass

    def do_GET(self):
        case, _, name = self.path.strip("/").partition("/")
        if name != "2028.json":
            return self.send(404)
        if case in ("good", "second"):
            return self.send(200, json.dumps(YEAR_2028, ensure_ascii=False).encode())
        if case == "changed":
            year = dict(YEAR_2028, days=YEAR_2028["days"][:1])
            return self.send(200, json.dumps(year, ensure_ascii=False).encode())
        if case == "bad":
            return self.send(200, b'{"year": 2028, "days": [{"name": "\xe5\x85\x83\xe6\x97\xa6",')
        if case == "html":
            return self.send(200, b"<html>captive portal</html>")
        if case == "big":
            return self.send(200, b" " * (1024 * 1024 + 1) + json.dumps(YEAR_2028).encode())
        if case == "moved":
            return self.send(302, headers=[("Location", "/good/2028.json")])
        if case == "away":
            return self.send(302, headers=[("Location", "http://example.invalid/2028.json")])
        if case == "error":
            return self.send(500)
        if case == "hang":
            hang.wait(120)
            return
        self.send(404)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
threading.Thread(target=server.serve_forever, daemon=True).start()
port = server.server_address[1]

with socket.socket() as s:  # a port where nothing listens
    s.bind(("127.0.0.1", 0))
    closed_port = s.getsockname()[1]

root = tempfile.mkdtemp(prefix="lunisol-update-")
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}:\n  got      {got!r}\n  expected {expected!r}")


def folder_state(folder):
    state = {}
    if os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                state[name] = f.read()
    return state


def run(base, home, extra_args=(), locale="C.UTF-8"):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(LC_ALL=locale, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_DATA_DIRS="/nonexistent",
               XDG_RUNTIME_DIR=home, LUNISOL_HOLIDAY_URL=base, TZ="Asia/Shanghai",
               LD_PRELOAD=FAKETIME_LIB, FAKETIME="@2027-06-01 12:00:00")
    started = time.monotonic()
    p = subprocess.run([LUNISOL, "--update-holidays", *extra_args], env=env, capture_output=True,
                       text=True, timeout=150)
    env.pop("LD_PRELOAD")
    marks = subprocess.run([PRINT_HOLIDAYS, "2028"], env=env, capture_output=True, text=True,
                           check=True).stdout
    return p, marks, time.monotonic() - started


def case(name, base, expect_rc, expect_text, before=None, after=None, expect_marks=None,
         locale="C.UTF-8"):
    """One run in a data folder of its own that holds the user's file and `before`."""
    home = os.path.join(root, name)
    folder = os.path.join(home, "data", "lunisol")
    os.makedirs(folder)
    with open(os.path.join(folder, "holidays-cn.csv"), "w") as f:
        f.write(USER_FILE)
    if before is not None:
        with open(os.path.join(folder, "holidays-cn.downloaded.csv"), "wb") as f:
            f.write(before)
    state_before = folder_state(folder)
    p, marks, seconds = run(base, home, locale=locale)
    out = (p.stdout + p.stderr).strip()
    print(f"{name}: status {p.returncode} in {seconds:.1f} s: {out}")
    check(f"{name}: status", p.returncode, expect_rc)
    if expect_text not in out:
        failures.append(f"{name}: {expect_text!r} not in {out!r}")
    check(f"{name}: one line", len(out.splitlines()), 1)
    state = folder_state(folder)
    check(f"{name}: user's file", state.get("holidays-cn.csv"), USER_FILE.encode())
    if after is None:
        check(f"{name}: folder unchanged", state, state_before)
    else:
        check(f"{name}: downloaded file", state.get("holidays-cn.downloaded.csv"), after)
        check(f"{name}: nothing else in the folder", sorted(state),
              ["holidays-cn.csv", "holidays-cn.downloaded.csv"])
    if expect_marks is not None:
        check(f"{name}: marks", marks, expect_marks)
    return seconds


base = f"http://127.0.0.1:{port}"
url = f"{base}/good/2028.json"
downloaded = ("date,name,off_day,notice\n"
              f"2028-01-01,元旦,1,{url}\n2028-01-26,春节,1,{url}\n"
              f"2028-01-29,春节,0,{url}\n2028-10-01,国庆节、中秋节,1,{url}\n").encode()
# The user's own file wins over the download for 1 October.
user_wins = MARKS_2028.replace("休 国庆节、中秋节", "休 我的假日")

case("good", f"{base}/good/", 0, "The holiday data is updated: year 2028.", after=downloaded,
     expect_marks=user_wins)
case("same again", f"{base}/good", 0, "year 2028 unchanged", before=downloaded, after=downloaded)
# A year fetched again replaces what an earlier update brought of it, from any mirror.
case("changed", f"{base}/changed/", 0, "is updated", before=downloaded,
     after=f"date,name,off_day,notice\n2028-01-01,元旦,1,{base}/changed/2028.json\n".encode(),
     expect_marks="2028-01-01 休 元旦\n2028-10-01 休 我的假日\n")
case("moved", f"{base}/moved/", 0, "is updated", after=downloaded, expect_marks=user_wins)
case("not published", f"{base}/none/", 0, "year 2028 are not published yet",
     expect_marks="2028-10-01 休 我的假日\n")
for name, path, text in [("malformed", "bad", "not holiday data that can be read"),
                         ("not json", "html", "not holiday data that can be read"),
                         ("too large", "big", "larger than 1024 KB"),
                         ("server error", "error", "the server answered 500"),
                         ("redirect away", "away", "redirected to an address not taken")]:
    case(name, f"{base}/{path}/", 1, text, before=downloaded, expect_marks=user_wins)
case("no server", f"http://127.0.0.1:{closed_port}/", 1, "cannot connect to the server (curl 7: ",
     before=downloaded)
case("corrupt download", f"{base}/good/", 1, "the file is left as it is", before=b"\xff\xfe not text",
     expect_marks="2028-10-01 休 我的假日\n")
# Under a Chinese locale: the sentence in Chinese, curl's code and words after it.
if zh_locale.ensure_zh_cn():
    case("good zh", f"{base}/good/", 0, "节假日数据已更新：2028 年。", after=downloaded,
         locale="zh_CN.UTF-8")
    case("no server zh", f"http://127.0.0.1:{closed_port}/", 1,
         "节假日数据未能更新。无法连接到服务器（curl 7：", before=downloaded, locale="zh_CN.UTF-8")
    case("not loopback zh", "http://example.invalid/", 2,
         "LUNISOL_HOLIDAY_URL 不被接受：只有本机", locale="zh_CN.UTF-8")
case("not loopback", "http://example.invalid/", 2, "plain http only to this machine")
seconds = case("hangs", f"{base}/hang/", 1, "no answer in time", before=downloaded)
if not 55 <= seconds <= 80:
    failures.append(f"hangs: gave up after {seconds:.1f} s, not after the minute")
hang.set()

# Bad use.
p, _, _ = run(f"{base}/good/", os.path.join(root, "good"), ["extra"])
check("bad use: status", p.returncode, 2)
check("bad use: nothing on stdout", p.stdout, "")

server.shutdown()
shutil.rmtree(root)
if failures:
    print("\n".join(failures))
    sys.exit(1)
print("holiday update: every case as expected")
