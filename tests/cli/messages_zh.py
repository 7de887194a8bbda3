#!/usr/bin/env python3
"""The command lines' help and errors under zh_CN.UTF-8 (and the other Chinese locales, which
read the same catalog): Chinese, the detail after the sentence, no Latin letter but what belongs
there (the programs' and commands' names, options, date notations, the words quoted back, the
bar's placeholders, Qt's name); the same status as in English. lunisol answers --help and
--version with no display at all.

Usage: messages_zh.py PATH-TO-lunisol-cal PATH-TO-lunisol"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import zh_locale  # noqa: E402

cal, window = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(program, *args, env=None):
    base = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8"}  # no DISPLAY, no WAYLAND_DISPLAY
    base.update(env or {})
    with tempfile.TemporaryDirectory() as home:
        base.setdefault("HOME", home)
        base.setdefault("XDG_DATA_HOME", os.path.join(home, "data"))
        base.setdefault("XDG_DATA_DIRS", os.path.join(home, "none"))
        base.setdefault("XDG_RUNTIME_DIR", home)
        done = subprocess.run([program, *args], capture_output=True, env=base, timeout=10)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


ZH = {"LC_ALL": "zh_CN.UTF-8"}
COMMANDS = r"day|lunar|bar|events|export|import"
ALLOWED = [
    r"'[^']*'",                      # the user's own words, quoted back
    r"\{[a-z_]+\}",                  # the bar's placeholders
    r"/[\w./-]*",                    # file and folder names
    r"\blunisol(-cal)?(\(1\))?",     # the programs and their manual pages
    r"(?<![\w-])--?[A-Za-z0-9][\w-]*",  # options
    r"YYYY-MM-DD|THH:MM",            # how a date and a minute are written
    rf"\b({COMMANDS})\b",            # the command words
    r"\bQt\b",
    r"\b(iCalendar|UTF-8|JSON|curl)\b",  # the names of formats and tools
    r"days\[\d+\]",                # an entry of a holiday file's JSON
]


def latin_left(text):
    for pattern in ALLOWED:
        text = re.sub(pattern, " ", text)
    return re.findall(r"[A-Za-z]+", text)


if not zh_locale.ensure_zh_cn():
    print("zh_CN.UTF-8 cannot be generated here: skipped")
    sys.exit(zh_locale.SKIPPED)

# Every error the command line gives for bad input, and those of a folder that is not there.
errors = [
    ["nope"], ["--frobnicate"], ["day", "--json", "--json"], ["bar", "--format"],
    ["day", "--json=1"], ["day", "2024-2-1"], ["day", "2024-02-30"], ["day", "2024-02-01T25:00"],
    ["13", "2024"], ["2", "0"], ["events", "--from", "2024-02-02", "--to", "2024-02-01"],
    ["day", "2200-01-01"], ["bar", "-H", "2200-01-01"], ["bar", "--format", "{x}"], ["bar", "x"],
    ["-3", "-y"], ["-M", "-S"], ["1", "2", "3"], ["events", "x"], ["export", "x"], ["import"],
    ["lunar", "1"], ["lunar", "2024", "13", "1"], ["lunar", "1800", "1", "1"],
    ["lunar", "2024", "1", "31"], ["lunar", "2027", "1", "1", "--leap"],
    ["lunar", "2025", "5", "1", "--leap"], ["lunar", "2025", "6", "30", "--leap"],
    ["day", "2024-01-01", "2024-01-02"], ["events", "--dir", ""], ["day", "-o", ""],
    ["events", "--dir", "/nonexistent-lunisol-folder"],
]
for args in errors:
    english = run(cal, *args)
    status, out, err = run(cal, *args, env=ZH)
    what = f"lunisol-cal {' '.join(args)}"
    check(status == english[0] and status in (1, 2) and out == "", f"{what}: {status} {english}")
    check(err.startswith("lunisol-cal: ") and err.count("\n") == 1 and err != english[2],
          f"{what}: not one Chinese line: {err!r}")
    check(re.search(r"[\u4e00-\u9fff]", err), f"{what}: no Chinese: {err!r}")
    check(not latin_left(err), f"{what}: Latin left {latin_left(err)}: {err!r}")
    # The detail (a word quoted back) comes after the sentence, not inside it.
    quoted = re.search(r"'[^']*'", err)
    check(not quoted or err.rstrip("\n").endswith(quoted.group(0)) or "：" in err[:quoted.start()],
          f"{what}: the detail inside the sentence: {err!r}")

# The reasons of the floors below: a file that is no calendar, an event file that cannot be
# read, a write into a folder that is not there, a holiday file's bad rows. Each in Chinese, its
# file (and line) after the sentence, on standard error, with the status of the English run.
with tempfile.TemporaryDirectory() as files:
    events = os.path.join(files, "events")
    os.makedirs(os.path.join(events, "folder.ics"))  # an event file that is no file
    with open(os.path.join(events, "garbage.ics"), "w") as f:
        f.write("hello\n")
    bad_ics = os.path.join(files, "bad.ics")
    with open(bad_ics, "w") as f:
        f.write("hello, world\n")
    data = os.path.join(files, "data")
    os.makedirs(os.path.join(data, "lunisol"))
    with open(os.path.join(data, "lunisol", "holidays-cn.csv"), "w") as f:
        f.write("date,name,off_day,notice\n2027-02-30,假日,1,x\n2027-03-01,,1,x\n")
    holiday_env = {"XDG_DATA_HOME": data}
    missing = os.path.join(files, "no-such-folder", "out.txt")
    cases = [
        ("a file that is no calendar", ["import", bad_ics, "--dir", events], {}, 1,
         "不是 iCalendar 文件"),
        ("event files that cannot be read", ["events", "--dir", events], {}, 2, "无法读取文件："),
        ("-o into a missing folder", ["day", "2024-02-04", "-o", missing], {}, 1,
         "无法在文件夹里建立文件："),
        ("a holiday file's bad rows", ["day", "2024-02-04"], holiday_env, 2, "已略过这一行："),
    ]
    for what, args, env, lines, words in cases:
        english = run(cal, *args, env=env)
        status, out, err = run(cal, *args, env=dict(env, **ZH))
        check(status == english[0] and err != english[2], f"{what}: {status} {err!r} {english}")
        check(err.count("\n") == lines and words in err, f"{what}: {err!r}")
        for line in err.splitlines():
            check(re.search(r"[\u4e00-\u9fff]", line) and not latin_left(line),
                  f"{what}: Latin left {latin_left(line)}: {line!r}")
            check(line.rstrip("）").endswith(tuple("0123456789'") + ("ics", "csv", "txt")) or
                  "：/" in line, f"{what}: the file not after the sentence: {line!r}")
        check(not latin_left(out), f"{what}: Latin left in {out!r}")

# The other Chinese locales read the simplified catalog for now (LANGUAGE picks the catalog on
# top of the one locale generated here).
for language in ("zh_TW", "zh_HK", "zh_SG"):
    check(run(cal, "13", "2024", env=dict(ZH, LANGUAGE=language)) == run(cal, "13", "2024", env=ZH),
          f"LANGUAGE={language} does not read the Chinese catalog")

# Help and version: status 0, on standard output, in the locale's language.
status, version, err = run(cal, "--version")
check(status == 0 and re.fullmatch(r"lunisol-cal \d+\.\d+\.\d+\.\d+\n", version) and err == "",
      f"lunisol-cal --version: {status} {version!r} {err!r}")
for program, args in [(cal, ["--help"]), (cal, ["day", "-h"]), (window, ["--help"]),
                      (window, ["-h"])]:
    what = f"{os.path.basename(program)} {' '.join(args)}"
    status, out, err = run(program, *args)
    check(status == 0 and out.startswith("usage: ") and err == "", f"{what}: {status} {out!r} {err!r}")
    status, out, err = run(program, *args, env=ZH)
    check(status == 0 and out.startswith("用法：") and err == "", f"{what} zh: {status} {out!r} {err!r}")
    check(not latin_left(out), f"{what} zh: Latin left {latin_left(out)}:\n{out}")
    check("--version" in out, f"{what}: --version not listed:\n{out}")
status, out, err = run(window, "--version", env=ZH)
check((status, out, err) == (0, version.replace("lunisol-cal", "lunisol"), ""),
      f"lunisol --version: {status} {out!r} {err!r}")

sys.exit(1 if failures else 0)
