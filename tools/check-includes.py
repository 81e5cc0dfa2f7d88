#!/usr/bin/env python3
"""Fails on a native include against the layer table in HACKING.md.

Every target puts the source root on its include path, so the links of CMake targets cannot catch
a header included across layers; this reads the includes themselves:
  - shell/core includes no toolkit header, no shell plugin and nothing of src/;
  - a shell plugin includes no other shell plugin, nothing of src/ and nothing of config/;
  - in src/ only main.cpp includes shell/gtk;
  - the folders of src/ include one another in one direction (tests aside: a test may call
    commands through the dispatcher of src/lib/app, as a page does).
Prints one line per offending include ("file:line: includes X: why") and answers 1 when any.
"""
import pathlib
import re
import sys

TOP = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ("shell", "src", "plugins", "config", "bench", "tests")
SUFFIXES = {".cpp", ".hpp", ".h", ".cc", ".in"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
TOOLKIT = re.compile(r"^(gtk|gdk|gdk-pixbuf|glib|gio|gobject|webkit2|webkit|jsc|JavaScriptCore|libsoup|X11|"
                     r"libayatana-appindicator|libnotify)/|^(keybinder|glib|gio/gio)\.h$")


def plugin_of(path):
    """'shell/plugins/<name>/...' -> name."""
    parts = path.split("/")
    return parts[2] if len(parts) > 3 and parts[:2] == ["shell", "plugins"] else None


def src_folder(path):
    """The folder of src/ a file belongs to: 'lib/<name>', 'upload', 'assets' or 'main.cpp'."""
    parts = path.split("/")
    if parts[0] != "src" or len(parts) < 2:
        return None
    if parts[1] == "lib" and len(parts) > 3:
        return "lib/" + parts[2]
    return parts[1]


def is_test(path):
    name = pathlib.PurePath(path).name
    return "_test." in name or "/testing/" in path


def layer_faults(path, header, quoted):
    if path.startswith("shell/core/"):
        if not quoted and TOOLKIT.search(header):
            yield "shell/core knows no toolkit"
        if header.startswith("shell/plugins/"):
            yield "shell/core includes no plugin"
        if header.startswith("src/"):
            yield "shell/core includes nothing of the application"
    if (plugin := plugin_of(path)) is not None:
        other = plugin_of(header)
        if other is not None and other != plugin:
            yield "a shell plugin includes no other plugin"
        if header.startswith("src/"):
            yield "a shell plugin includes nothing of the application"
        if header.startswith("config/"):
            yield "a shell plugin includes nothing of the configuration"
    if path.startswith("src/") and path != "src/main.cpp" and header.startswith("shell/gtk/"):
        yield "only src/main.cpp picks the GTK backend"


def find_cycle(edges):
    """A list of folders forming a cycle in the graph {folder: {folder: where}}, or None."""
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(edges.get(node, {})):
            if state.get(nxt) == "open":  # on the trail: the way back to it closes a cycle
                return trail[trail.index(nxt):] + [nxt]
            if nxt not in state:
                if (found := visit(nxt, trail + [nxt])) is not None:
                    return found
        state[node] = "done"
        return None

    for start in sorted(edges):
        if start not in state:
            if (found := visit(start, [start])) is not None:
                return found
    return None


def main():
    faults = []
    edges = {}  # src folder -> {src folder it includes: first "file:line"}
    for root in SOURCES:
        for file in sorted((TOP / root).rglob("*")):
            if file.suffix not in SUFFIXES or not file.is_file():
                continue
            path = file.relative_to(TOP).as_posix()
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quoted, header = m.group(1) == '"', m.group(2)
                where = f"{path}:{number}"
                faults += [f"{where}: includes {header}: {why}" for why in layer_faults(path, header, quoted)]
                here, there = src_folder(path), src_folder(header) if quoted else None
                if here and there and here != there and not is_test(path):
                    edges.setdefault(here, {}).setdefault(there, where)
    if (cycle := find_cycle(edges)) is not None:
        steps = [f"{a} -> {b} ({edges[a][b]})" for a, b in zip(cycle, cycle[1:])]
        faults.append("include cycle between src folders: " + ", ".join(steps))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
