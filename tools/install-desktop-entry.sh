#!/usr/bin/env bash
# Registers the built program for the user as the handler of quilvane:// links: writes the desktop
# entry with the binary's path to ~/.local/share/applications and, when xdg-mime is there, makes it
# the default for the scheme. A missing tool or a failing step only warns: the program still starts.
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$top/build/src/quilvane}"
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
entry="$apps/quilvane.desktop"
# A quoted Exec argument takes \ " ` $ as \\X in the file; then the text is made safe for sed.
exec_arg() { printf '%s' "$1" | sed -e 's/[\\"`$]/\\\\&/g'; }
escape() { printf '%s' "$1" | sed -e 's/[\\&|]/\\&/g'; }
if ! mkdir -p "$apps" ||
   ! sed -e "s|@QUILVANE_BIN@|$(escape "$(exec_arg "$binary")")|" -e "s|@QUILVANE_ICON@|$(escape "$top/icons/128x128.png")|" \
       "$top/icons/quilvane.desktop" > "$entry"; then
  echo "[warn] desktop entry: could not write $entry" >&2
  exit 0
fi
command -v update-desktop-database >/dev/null && update-desktop-database "$apps" >/dev/null 2>&1
if command -v xdg-mime >/dev/null; then
  xdg-mime default quilvane.desktop x-scheme-handler/quilvane || echo "[warn] desktop entry: xdg-mime failed" >&2
fi
exit 0
