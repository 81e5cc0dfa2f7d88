#!/usr/bin/env bash
# The one check command: formatting, lint, types and layer rules of each half of the program
# (tools/check-web.sh, tools/check-native.sh), the halves side by side. tools/test.sh runs it first.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$top/tools/side-by-side.sh"
side_by_side \
  "native half" "bash '$top/tools/check-native.sh'" \
  "web half" "bash '$top/tools/check-web.sh'"
