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
# The unit tests are built and run in a tree of their own, under the sanitizers. Its build runs at the
# lowest priority beside the tests of build/, which wait on windows, pages and service doubles more
# than they compute: they get the processors first, the build takes the rest.
[ -f "$top/build-sanitize/build.ninja" ] ||
  cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILVANE_SANITIZE=ON -DQUILVANE_TESTS_ONLY=ON >/dev/null
(
  start=$SECONDS
  nice -n 19 ninja -C "$top/build-sanitize" quilvane_unit_tests
  rc=$?
  echo "== sanitizer build, beside every test: $((SECONDS - start)) s"
  exit $rc
) >"$top/build-sanitize/build.log" 2>&1 &
sanitizer_build=$!
trap 'kill "$sanitizer_build" 2>/dev/null || true' EXIT
export NO_AT_BRIDGE=1
stage "every test" ctest --test-dir "$top/build" -j "$jobs" --output-on-failure
# wait_for_sanitizer_build: the rest of the sanitizer build; its whole output when it failed.
wait_for_sanitizer_build() {
  wait "$sanitizer_build" || { cat "$top/build-sanitize/build.log"; return 1; }
  tail -n 1 "$top/build-sanitize/build.log"
}
stage "sanitizer build (the rest of it after every test)" wait_for_sanitizer_build
stage "native unit tests under sanitizers" ctest --test-dir "$top/build-sanitize" -L unit -j "$jobs" --output-on-failure
printf '== wall time by stage\n'
printf '%s\n' "${times[@]}"
