#!/usr/bin/python3
"""A desktop notification server (org.freedesktop.Notifications) on the session bus of
DBUS_SESSION_BUS_ADDRESS that records what it is sent: each Notify call is printed as one
line "notify ID<TAB>APP<TAB>ICON<TAB>SUMMARY<TAB>BODY<TAB>ACTIONS" (the actions joined by
'|'). A line "invoke ID KEY" on standard input emits ActionInvoked(ID, KEY) as a user's click
does. Ends on SIGTERM or at the end of its input; "ready" is printed once the name is taken.
"""
import signal
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


def say(*words):
    print(*words, flush=True)


class Server(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.last = 0

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        self.last += 1
        say("notify", "\t".join([str(self.last), app, icon, summary, body, "|".join(actions)]))
        return self.last

    @dbus.service.method(NAME, in_signature="u")
    def CloseNotification(self, id):
        self.NotificationClosed(id, 3)

    @dbus.service.method(NAME, out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body"]

    @dbus.service.method(NAME, out_signature="ssss")
    def GetServerInformation(self):
        return ["test", "lunisol", "1", "1.2"]

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, id, key):
        pass

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, id, reason):
        pass


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    server = Server(bus)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def command(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        words = line.split()
        if len(words) == 3 and words[0] == "invoke":
            server.ActionInvoked(dbus.UInt32(int(words[1])), words[2])
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGTERM, loop.quit)
    say("ready")
    loop.run()
    del name


if __name__ == "__main__":
    sys.exit(main())
