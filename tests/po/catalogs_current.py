#!/usr/bin/env python3
"""The message catalogs follow the sources: the template holds every message marked with Tr or
TrLater and no other, and the Chinese catalog translates each of them, none fuzzy, none left
over. po/extract-messages and msgmerge bring them up to date (see there).

Usage: catalogs_current.py SOURCE-DIR"""
import os
import subprocess
import sys
import tempfile

source = sys.argv[1]
po = os.path.join(source, "po")
failures = []


def compare(definitions, reference, *options, what):
    done = subprocess.run(["msgcmp", *options, definitions, reference], capture_output=True,
                          text=True)
    if done.returncode != 0:
        failures.append(what)
        print(f"FAIL: {what}\n{done.stderr}")


with tempfile.TemporaryDirectory() as folder:
    current = os.path.join(folder, "lunisol.pot")
    subprocess.run([os.path.join(po, "extract-messages"), current], check=True)
    template = os.path.join(po, "lunisol.pot")
    chinese = os.path.join(po, "zh_CN.po")
    compare(template, current, "--use-untranslated",
            what="po/lunisol.pot lacks messages of the sources")
    compare(current, template, "--use-untranslated",
            what="po/lunisol.pot holds messages the sources no longer have")
    compare(chinese, current, what="po/zh_CN.po leaves messages untranslated or fuzzy")
    compare(current, chinese, "--use-untranslated", "--use-fuzzy",
            what="po/zh_CN.po holds messages the sources no longer have")
sys.exit(1 if failures else 0)
