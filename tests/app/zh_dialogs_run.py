#!/usr/bin/env python3
"""Runs the test over every dialog, menu and message box under zh_CN.UTF-8, offscreen unless a
platform is chosen; skipped where the locale cannot be made. Arguments after the test program go
to it (a --gtest_filter, say).

Usage: zh_dialogs_run.py PATH-TO-lunisol_zh_dialogs_tests [ARGUMENT...]"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import zh_locale  # noqa: E402

if not zh_locale.ensure_zh_cn():
    print("zh_CN.UTF-8 cannot be generated here: skipped")
    sys.exit(zh_locale.SKIPPED)
env = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_MESSAGES", "LANG")}
env.update({"LC_ALL": "zh_CN.UTF-8", "LANG": "zh_CN.UTF-8"})
env.setdefault("QT_QPA_PLATFORM", "offscreen")
status = subprocess.run(sys.argv[1:], env=env).returncode
if status < 0:
    print(f"the test ended on signal {-status}", file=sys.stderr)
sys.exit(1 if status < 0 else status)
