#!/usr/bin/env bash
# Builds everything (a compiler warning fails the build), runs the checks (tools/check.sh), then
# every test: the native unit tests (also once under AddressSanitizer and UndefinedBehaviorSanitizer),
# the web unit tests, the page tests in Chromium and the tests of the real program, the last two
# under a virtual display with a private session bus.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export QUILVANE_WERROR=ON
source "$top/tools/setup.sh"
jobs=$(nproc)

echo "== checks"
bash "$top/tools/check.sh"

echo "== native unit tests under sanitizers"
cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILVANE_SANITIZE=ON -DQUILVANE_TESTS_ONLY=ON >/dev/null
ninja -C "$top/build-sanitize"
ctest --test-dir "$top/build-sanitize" -L unit -j "$jobs" --output-on-failure

echo "== every test"
export NO_AT_BRIDGE=1
xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- \
  ctest --test-dir "$top/build" -j "$jobs" --output-on-failure
