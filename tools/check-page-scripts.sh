#!/usr/bin/env bash
# The page scripts that the native half embeds and runs in outside pages (src/**/*.js): Prettier
# (src/.prettierrc.json) and ESLint (web/eslint.page-scripts.config.js), with web/node_modules.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"
mapfile -t scripts < <(git ls-files 'src/*.js')
web/node_modules/.bin/prettier --check "${scripts[@]}"
web/node_modules/.bin/eslint --max-warnings 0 -c web/eslint.page-scripts.config.js "${scripts[@]}"
