#!/usr/bin/env bash
# own-display.sh COMMAND...: runs COMMAND on a virtual display and a session bus of its own, so that
# tests hosting windows in their own process never meet another test's windows, grabs or bus names.
# Xvfb picks a free display number itself and reports it (-displayfd); it never resets (by default it
# resets whenever its last client leaves, and refuses a client connecting meanwhile). Without Xvfb the
# command runs as it is (its tests skip).
set -euo pipefail
command -v Xvfb >/dev/null || exec "$@"
coproc xvfb { exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp -noreset 2>/dev/null; }
trap 'kill "$xvfb_PID" 2>/dev/null || true' EXIT
read -r display <&"${xvfb[0]}" || { echo "own-display: Xvfb did not start" >&2; exit 1; }
# The display is used once a client's connect is answered.
for _ in $(seq 600); do
  DISPLAY=":$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
status=0
DISPLAY=":$display" dbus-run-session -- "$@" || status=$?
exit "$status"
