#!/usr/bin/python3
"""Every #include of the source folders goes downward: calendar <- events <- texts <- export,
cli, component <- app, and inside app: version, widgets <- app itself <- events, tray, holidays
<- window <- main.cpp. A folder includes only the folders of its row below; the Qt-free ones
include no Qt header. Prints each include against that as file:line and fails.

Usage: include_direction.py SOURCE_ROOT
"""
import pathlib
import re
import sys

# The folder a file belongs to (the longest prefix that names one) and what it may include.
ALLOWED = {
    "calendar": {"calendar"},
    "events": {"calendar", "events"},
    "texts": {"calendar", "events", "texts"},
    "export": {"calendar", "events", "texts", "export"},
    "update": {"calendar", "update"},
    # The month print shows the grid cell's own text and colours.
    "cli": {"calendar", "events", "texts", "export", "component/look", "cli"},
    "component/look": {"calendar", "texts", "component/look"},
    "component": {"calendar", "events", "texts", "component"},
    # The program's own floors: a subfolder of app/ is a folder of its own, not a part of app/.
    "app/version": {"app/version"},
    "app/widgets": {"calendar", "component", "app/widgets", "resources"},
    "app": {"calendar", "events", "texts", "app/version", "app/widgets", "app"},
    "app/events": {"calendar", "events", "texts", "export", "app/widgets", "app", "app/events"},
    "app/tray": {"calendar", "app/widgets", "app", "app/tray"},
    "app/holidays": {"calendar", "app/widgets", "app", "app/holidays"},
    "app/window": {"calendar", "events", "texts", "export", "component", "app/version",
                   "app/widgets", "app", "app/events", "app/tray", "app/holidays", "app/window",
                   "resources"},
    # The program's start makes the window.
    "app/main.cpp": {"calendar", "events", "texts", "export", "component", "app/version",
                     "app/widgets", "app", "app/events", "app/tray", "app/holidays",
                     "app/window"},
}
QT_FREE = {"calendar", "events", "texts", "export", "update", "cli", "component/look",
           "app/version"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def owner(relative):
    """The folder of ALLOWED that holds `relative` (a path like 'component/look/x.h'), or the
    file itself where ALLOWED names it."""
    if relative in ALLOWED:
        return relative
    parts = relative.split("/")
    for n in range(len(parts) - 1, 0, -1):
        folder = "/".join(parts[:n])
        if folder in ALLOWED:
            return folder
    return None


def included_folder(target):
    """The folder of ALLOWED (or any top folder) that an include like 'texts/X.h' names."""
    parts = target.split("/")
    return owner(target) or (parts[0] if len(parts) > 1 else None)


def problems(root):
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        if relative.startswith(("build", "tests/", "bench/", "tools/")):
            continue
        folder = owner(relative)
        if folder is None:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, target = match.groups()
            where = f"{relative}:{number}"
            if quote == "<":
                if folder in QT_FREE and target.startswith("Q"):
                    yield f"{where}: {folder}/ is free of Qt, yet includes <{target}>"
                continue
            if ".." in target.split("/"):
                yield f"{where}: \"{target}\" climbs out of its folder; name the folder instead"
                continue
            named = included_folder(target)
            if named is not None and not any(named == a or (named.startswith(a + "/") and
                                                            not named.startswith("app/"))
                                             for a in ALLOWED[folder]):
                yield f"{where}: {folder}/ may not include \"{target}\" ({named}/ is not below it)"


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    found = list(problems(root))
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} include(s) against the direction", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
