#!/usr/bin/env bash
# Runs every benchmark and prints its figures (see bench/README.md). Needs a built tree (build/).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The whole build: the benchmarks run the program and the reference shell, which no benchmark's own
# target waits for.
ninja -C "$top/build"
"$top/build/bench/sql/sql_bench"
"$top/build/bench/http/http_bench"
"$top/build/bench/upload/upload_bench"
# A display and a session bus of the benchmark's own. The display never resets: a program started
# while the last one's leaving resets the server is refused.
on_display() { NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x800x24 -noreset" dbus-run-session -- "$@"; }
on_display "$top/build/bench/startup/startup_bench" 7
on_display "$top/build/bench/ipc/ipc_bench" 5
on_display "$top/build/bench/soak/soak_bench"
on_display "$top/build/bench/page/page_bench"
on_display "$top/build/bench/reminders/reminders_bench"
on_display "$top/build/bench/voice/voice_bench"
(cd "$top/web" && npm run bench)
node "$top/bench/web-bundle/bundle-size.mjs" "$top/web/dist"
