#!/usr/bin/env bash
# Builds everything, starts the local note service in demo mode (it prints the demo account) and
# then the program. The service stops when the program ends.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$top/tools/setup.sh"
"$top/tools/install-desktop-entry.sh" "$top/build/src/quilvane"
node "$top/tests/service/server.mjs" --demo &
service=$!
trap 'kill $service 2>/dev/null || true' EXIT
"$top/build/src/quilvane" "$@"
