"""The locale zh_CN.UTF-8 for the tests that run a program under it. Debian's locale-gen builds
the locales that /etc/locale.gen names uncommented, so the line is uncommented (or added) first,
as scripts/setup does. Only root may; elsewhere a test without the locale is skipped."""
import os
import subprocess

SKIPPED = 77  # ctest's SKIP_RETURN_CODE for these tests


def have(name="zh_CN.utf8"):
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    return name.lower() in (l.lower() for l in listed)


def ensure_zh_cn():
    """True when zh_CN.UTF-8 is there, generated now if need be and allowed."""
    if have():
        return True
    if os.geteuid() != 0 or not os.path.exists("/etc/locale.gen"):
        return False
    with open("/etc/locale.gen", encoding="utf-8") as f:
        lines = f.read().splitlines()
    wanted = "zh_CN.UTF-8 UTF-8"
    lines = [wanted if l.lstrip("# ").strip() == wanted else l for l in lines]
    if wanted not in lines:
        lines.append(wanted)
    with open("/etc/locale.gen", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run(["locale-gen"], capture_output=True, check=False)
    return have()
