#!/usr/bin/python3
"""A notification server that takes every call and never answers one: it owns the freedesktop
notification name on the session bus, writes each call's method name to LOG, and ends with its
bus. Run with Debian's /usr/bin/python3 (python3-gi)."""
import sys

from gi.repository import Gio, GLib

XML = """<node><interface name="org.freedesktop.Notifications">
<method name="GetCapabilities"><arg type="as" direction="out"/></method>
<method name="GetServerInformation"><arg type="s" direction="out"/><arg type="s" direction="out"/>
<arg type="s" direction="out"/><arg type="s" direction="out"/></method>
<method name="Notify"><arg type="s"/><arg type="u"/><arg type="s"/><arg type="s"/><arg type="s"/>
<arg type="as"/><arg type="a{sv}"/><arg type="i"/><arg type="u" direction="out"/></method>
</interface></node>"""

held = []  # invocations kept unanswered


def on_call(_conn, _sender, _path, _iface, method, _params, invocation):
    held.append(invocation)
    with open(sys.argv[1], "a") as log:
        log.write(method + "\n")


def on_bus(conn, _name):
    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    conn.register_object("/org/freedesktop/Notifications", info, on_call, None, None)


Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.Notifications", Gio.BusNameOwnerFlags.NONE,
                 on_bus, None, lambda *_: loop.quit())
loop = GLib.MainLoop()
loop.run()
