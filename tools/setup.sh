#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks (tools/install.sh), then builds the web interface and
# the native program into build/. Sourced by start.sh and test.sh. What is already there is not done
# again: ninja rebuilds only what changed, the web packages (when web/package-lock.json or Node
# changed) and the web interface included.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$top/tools/install.sh"
# CMake runs for a tree not yet configured, or when QUILVANE_WERROR asks for the other warning setting
# (test.sh asks for warnings as errors). Without it a configured tree keeps its setting: a start after
# the tests does not build everything again with other flags.
configured="$(sed -n 's/^QUILVANE_WERROR:BOOL=//p' "$top/build/CMakeCache.txt" 2>/dev/null || true)"
werror="${QUILVANE_WERROR:-${configured:-OFF}}"
[ "$configured" = "$werror" ] ||
  cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILVANE_WERROR="$werror" >/dev/null
ninja -C "$top/build"
