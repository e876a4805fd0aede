"""A stand-in for the XDG desktop portal's Settings interface on the session bus: it answers
org.freedesktop.appearance color-scheme through ReadOne and Read, and, told through its test
interface, changes the value and says so with SettingChanged, as a desktop does when its user
picks another style. Prints "ready" once it owns the portal's name.

Usage (on a private session bus): fake_portal.py INITIAL_VALUE"""

import sys

import dbus
import dbus.exceptions
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

SETTINGS = "org.freedesktop.portal.Settings"
TEST = "com.lunewick.quorvel.FakePortal"


class Portal(dbus.service.Object):
    def __init__(self, bus, value, loop):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.value = value
        self.mode = "current"
        self.loop = loop

    def lookup(self, namespace, key, levels):
        if self.mode == "unknown" or (namespace, key) != ("org.freedesktop.appearance",
                                                           "color-scheme"):
            raise dbus.exceptions.DBusException(
                "Requested setting not found", name="org.freedesktop.portal.Error.NotFound")
        return dbus.UInt32(self.value, variant_level=levels)

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def ReadOne(self, namespace, key):
        if self.mode == "old":
            raise dbus.exceptions.DBusException(
                "No such method 'ReadOne'", name="org.freedesktop.DBus.Error.UnknownMethod")
        return self.lookup(namespace, key, 1)

    # Before version 2 of the interface: the value wrapped in one more variant.
    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        return self.lookup(namespace, key, 2)

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, namespace, key, value):
        pass

    @dbus.service.method(TEST, in_signature="u")
    def Set(self, value):
        self.value = value
        # Another setting changes first, as when a desktop applies a whole style.
        self.SettingChanged("org.gnome.desktop.interface", "gtk-theme",
                            dbus.String("Other", variant_level=1))
        self.SettingChanged("org.freedesktop.appearance", "color-scheme",
                            dbus.UInt32(value, variant_level=1))

    # "current" (ReadOne and Read), "old" (Read only) or "unknown" (no such setting).
    @dbus.service.method(TEST, in_signature="s")
    def Mode(self, mode):
        self.mode = mode

    @dbus.service.method(TEST)
    def Quit(self):
        GLib.idle_add(self.loop.quit)


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    loop = GLib.MainLoop()
    portal = Portal(bus, int(sys.argv[1]), loop)
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus, do_not_queue=True)
    print("ready", flush=True)
    loop.run()
    del name, portal


if __name__ == "__main__":
    main()
