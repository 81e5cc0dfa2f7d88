#!/usr/bin/env bash
# Runs every benchmark and prints its figures (see bench/README.md). Needs a built tree (build/).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ninja -C "$top/build" startup_bench ipc_bench page_bench sql_bench http_bench upload_bench reminders_bench voice_bench
"$top/build/bench/sql/sql_bench"
"$top/build/bench/http/http_bench"
"$top/build/bench/upload/upload_bench"
NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$top/build/bench/startup/startup_bench" 7
NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$top/build/bench/ipc/ipc_bench" 5
NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$top/build/bench/page/page_bench"
NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$top/build/bench/reminders/reminders_bench"
NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$top/build/bench/voice/voice_bench"
(cd "$top/web" && npm run bench)
node "$top/bench/web-bundle/bundle-size.mjs" "$top/web/dist"
