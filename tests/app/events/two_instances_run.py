#!/usr/bin/python3
"""Two instances of one user with different runtime folders (two sessions, an ssh -X start) run
side by side, each with its window, and tell each reminder once between them: a notification
server of the test's own on a private session bus records what they send.

Usage: two_instances_run.py PROGRAM EVENTS_WRITER
Both start at 27 February 2030 08:59:52 in Shanghai (libfaketime, the clock running on): the
reminder of 公历生日 (28 February, the day before at 09:00) comes due within the run, and
those that came due in the week before are told at the start. Every process started here is
ended by its own id, also when a check fails.
"""
import collections
import os
import signal
import subprocess
import sys
import tempfile
import time

PROGRAM, WRITER = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "..", "e2e", "notification_server.py")
FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def main():
    processes = []
    try:
        with tempfile.TemporaryDirectory() as home:
            return run(home, processes)
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def run(home, processes):
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, text=True)
    processes.append(daemon)
    address = daemon.stdout.readline().strip()
    env = dict(os.environ, HOME=home, DBUS_SESSION_BUS_ADDRESS=address,
               XDG_DATA_HOME=f"{home}/data", XDG_STATE_HOME=f"{home}/state",
               XDG_CONFIG_HOME=f"{home}/config", QT_QPA_PLATFORM="offscreen")
    recorded = open(os.path.join(home, "notifications.out"), "w+")
    processes.append(subprocess.Popen(["/usr/bin/python3", SERVER], env=env, stdin=subprocess.PIPE,
                                      stdout=recorded, stderr=subprocess.STDOUT))

    def lines():
        recorded.seek(0)
        return [line.rstrip("\n") for line in recorded]

    deadline = time.monotonic() + 10
    while "ready" not in lines():
        if time.monotonic() > deadline:
            print("FAIL: the notification server did not start")
            return 1
        time.sleep(0.1)

    subprocess.run([WRITER, f"{home}/data/lunisol/events", "2030-01-01", "2030-12-31"], check=True,
                   stdout=subprocess.DEVNULL)
    instances = []
    for name in ("session-1", "session-2"):
        runtime = os.path.join(home, name)
        os.mkdir(runtime, 0o700)
        instances.append(subprocess.Popen(
            [PROGRAM], env=dict(env, XDG_RUNTIME_DIR=runtime, TZ="Asia/Shanghai",
                                FAKETIME="@2030-02-27 08:59:52", LD_PRELOAD=FAKETIME_LIB),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        processes.append(instances[-1])

    # 09:00 comes 8 s after each start; a few more for the plan and the bus.
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and not any("\t公历生日\t" in line for line in lines()):
        time.sleep(0.2)
    time.sleep(3)
    told = [line.split("\t", 1)[1] for line in lines() if line.startswith("notify ")]
    failures = []
    if not any("\t公历生日\t明天 · " in line for line in told):
        failures.append("the reminder due at 09:00 was not told")
    twice = [line for line, count in collections.Counter(told).items() if count > 1]
    if twice:
        failures.append(f"told more than once: {twice}")
    for number, instance in enumerate(instances, 1):
        if instance.poll() is not None:
            failures.append(f"instance {number} ended (status {instance.returncode}): both should run")
    for failure in failures:
        print("FAIL:", failure)
    print("told:", *told, sep="\n  ")
    for instance in instances:
        instance.send_signal(signal.SIGTERM)
        instance.wait(timeout=10)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
