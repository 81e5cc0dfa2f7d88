#!/usr/bin/env bash
# Builds everything (a compiler warning fails the build), runs the checks (tools/check.sh), then
# every test: the web unit tests, the page tests in Chromium, the tests of the real program and of
# the GTK backend (each on a display and a session bus of its own), and the native unit tests, built
# with AddressSanitizer and UndefinedBehaviorSanitizer. Prints each stage's wall time.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export QUILVANE_WERROR=ON
jobs=$(nproc)
times=()

# stage NAME COMMAND...: runs the command, printing the stage's name before and its wall time after.
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  times+=("$(printf '%6d s  %s' $((SECONDS - start)) "$name")")
  echo "== $name: $((SECONDS - start)) s"
}

stage "set-up and build" source "$top/tools/setup.sh"
stage "checks" bash "$top/tools/check.sh"
# The unit tests are built and run in a tree of their own, under the sanitizers.
[ -f "$top/build-sanitize/build.ninja" ] ||
  cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILVANE_SANITIZE=ON -DQUILVANE_TESTS_ONLY=ON >/dev/null
stage "sanitizer build" ninja -C "$top/build-sanitize" quilvane_unit_tests
stage "native unit tests under sanitizers" ctest --test-dir "$top/build-sanitize" -L unit -j "$jobs" --output-on-failure
export NO_AT_BRIDGE=1
stage "every test" ctest --test-dir "$top/build" -j "$jobs" --output-on-failure
printf '== wall time by stage\n'
printf '%s\n' "${times[@]}"
