#!/usr/bin/python3
"""A settings portal for one setting: owns org.freedesktop.portal.Desktop on the session bus and
answers org.freedesktop.portal.Settings for "color-scheme" of "org.freedesktop.appearance" with the
number written in SCHEME_FILE (0 no preference, 1 dark, 2 light). When the test writes another
number there, it raises SettingChanged, as a desktop switching its style does. Other keys are not
found. Ends with its bus. Run with Debian's /usr/bin/python3 (python3-gi)."""
import sys

from gi.repository import Gio, GLib

NAMESPACE, KEY = "org.freedesktop.appearance", "color-scheme"
PATH, IFACE = "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings"
XML = f"""<node><interface name="{IFACE}">
<method name="ReadOne"><arg type="s"/><arg type="s"/><arg type="v" direction="out"/></method>
<method name="Read"><arg type="s"/><arg type="s"/><arg type="v" direction="out"/></method>
<signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
</interface></node>"""

scheme_file = Gio.File.new_for_path(sys.argv[1])
state = {"scheme": None, "conn": None}


def read_scheme():
    try:
        return int(scheme_file.load_contents(None)[1].decode().strip())
    except (GLib.Error, ValueError):
        return None


def on_call(_conn, _sender, _path, _iface, method, params, invocation):
    namespace, key = params.unpack()
    if (namespace, key) != (NAMESPACE, KEY):
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "Requested setting not found")
        return
    value = GLib.Variant("u", state["scheme"])
    # Read, the older call, wraps the value once more.
    invocation.return_value(GLib.Variant("(v)", (value if method == "ReadOne" else GLib.Variant("v", value),)))


def on_file_changed(*_):
    scheme = read_scheme()
    if scheme is None or scheme == state["scheme"]:
        return
    state["scheme"] = scheme
    if state["conn"]:
        changed = GLib.Variant("(ssv)", (NAMESPACE, KEY, GLib.Variant("u", scheme)))
        state["conn"].emit_signal(None, PATH, IFACE, "SettingChanged", changed)


def on_bus(conn, _name):
    state["conn"] = conn
    conn.register_object(PATH, Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0], on_call, None, None)


state["scheme"] = read_scheme() or 0
monitor = scheme_file.monitor_file(Gio.FileMonitorFlags.NONE, None)
monitor.set_rate_limit(0)
monitor.connect("changed", on_file_changed)
loop = GLib.MainLoop()
Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                 on_bus, None, lambda *_: loop.quit())
loop.run()
