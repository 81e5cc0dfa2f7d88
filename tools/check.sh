#!/usr/bin/env bash
# The one check command: formatting, lint, types and layer rules of each half of the program
# (tools/check-web.sh, tools/check-native.sh), each half that is present. tools/test.sh runs it first.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
for half in "$top"/tools/check-*.sh; do
  bash "$half"
done
