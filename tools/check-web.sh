#!/usr/bin/env bash
# The web interface's checks: types (tsc), lint (ESLint with the TypeScript and hooks rules),
# formatting (Prettier), the layer rules (dependency-cruiser) and the unused exports and files (Knip,
# web/knip.jsonc), side by side once the service clients are generated; with them, the same linter and
# formatter over the page scripts the native half embeds (tools/check-page-scripts.sh). Needs
# web/node_modules (npm ci).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$top/tools/side-by-side.sh"
cd "$top/web"
npm run --silent gen
side_by_side \
  "web: types" "node_modules/.bin/tsc --noEmit" \
  "web: lint" "npm run --silent lint" \
  "web: formatting" "npm run --silent format:check" \
  "web: layers" "npm run --silent layers" \
  "web: unused exports" "npm run --silent unused" \
  "page scripts" "bash '$top/tools/check-page-scripts.sh'"
