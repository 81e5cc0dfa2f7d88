#!/usr/bin/env bash
# Builds everything (a compiler warning fails the build), then runs the checks (tools/check.sh) and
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
# The checks and the sanitizer build (the unit tests are built and run in a tree of their own, under
# the sanitizers) run at the lowest priority beside the tests of build/, which wait on windows, pages
# and service doubles more than they compute: the tests get the processors first, those take the rest.
declare -A beside_pids
# beside NAME COMMAND...: starts the command so, in a process group of its own, its output and then
# its wall time in build/NAME.log.
beside() {
  local name=$1
  shift
  setsid nice -n 19 bash -c 'start=$SECONDS; "$@"; rc=$?; echo "== $((SECONDS - start)) s beside every test"; exit $rc' \
    _ "$@" >"$top/build/$name.log" 2>&1 &
  beside_pids[$name]=$!
}
# finish NAME: waits for it; its whole output when it failed, else its wall time.
finish() {
  wait "${beside_pids[$1]}" || { cat "$top/build/$1.log"; return 1; }
  tail -n 1 "$top/build/$1.log"
}
trap 'for pid in "${beside_pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done' EXIT
[ -f "$top/build-sanitize/build.ninja" ] ||
  cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILVANE_SANITIZE=ON -DQUILVANE_TESTS_ONLY=ON >/dev/null
beside checks bash "$top/tools/check.sh"
beside sanitizer-build ninja -C "$top/build-sanitize" quilvane_unit_tests
export NO_AT_BRIDGE=1
stage "every test" ctest --test-dir "$top/build" -j "$jobs" --output-on-failure
stage "checks (the rest of them after every test)" finish checks
stage "sanitizer build (the rest of it after every test)" finish sanitizer-build
stage "native unit tests under sanitizers" ctest --test-dir "$top/build-sanitize" -L unit -j "$jobs" --output-on-failure
printf '== wall time by stage\n'
printf '%s\n' "${times[@]}"
