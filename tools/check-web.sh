#!/usr/bin/env bash
# The web interface's checks: types (tsc), lint (ESLint with the TypeScript and hooks rules),
# formatting (Prettier) and the layer rules (dependency-cruiser). Needs web/node_modules (npm ci).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top/web"
echo "== web: types"
npm run --silent typecheck
echo "== web: lint"
npm run --silent lint
echo "== web: formatting"
npm run --silent format:check
echo "== web: layers"
npm run --silent layers
