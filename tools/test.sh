#!/usr/bin/env bash
# Builds everything (a compiler warning fails the program's build), runs the checks (tools/check.sh),
# then every test: the web unit tests, the page tests in Chromium, the tests of the real program and of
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

# build_both: builds the program (tools/setup.sh) and, beside it at a lower priority, the unit tests
# in a tree of their own under the sanitizers. The unit tests need neither the web packages nor the
# web interface, so their compiles fill the processors the program's build leaves idle meanwhile.
build_both() {
  source "$top/tools/install.sh"
  [ -f "$top/build-sanitize/build.ninja" ] ||
    cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILVANE_SANITIZE=ON -DQUILVANE_TESTS_ONLY=ON >/dev/null
  local log="$top/build-sanitize/unit-tests-build.log" start=$SECONDS
  nice -n 10 ninja -C "$top/build-sanitize" quilvane_unit_tests >"$log" 2>&1 &
  local sanitizer=$!
  # The pid goes into the trap now: a failed set-up ends the script after this function's locals.
  trap "kill $sanitizer 2>/dev/null || true" EXIT
  source "$top/tools/setup.sh"
  wait "$sanitizer" || { tail -n 100 "$log"; echo "== sanitizer build failed (whole log: $log)"; return 1; }
  trap - EXIT
  echo "== sanitizer build finished after $((SECONDS - start)) s"
}

stage "set-up and build (the program, and the unit tests under sanitizers beside it)" build_both
stage "checks" bash "$top/tools/check.sh"
stage "native unit tests under sanitizers" ctest --test-dir "$top/build-sanitize" -L unit -j "$jobs" --output-on-failure
export NO_AT_BRIDGE=1
stage "every test" ctest --test-dir "$top/build" -j "$jobs" --output-on-failure
printf '== wall time by stage\n'
printf '%s\n' "${times[@]}"
