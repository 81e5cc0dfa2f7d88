#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then builds the web interface and the native program
# into build/. Sourced by start.sh and test.sh.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mapfile -t packages < <(grep -v '^#' "$top/tools/apt-packages.txt")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm may come from elsewhere than Debian's packages: only ask for them when absent.
command -v node >/dev/null && missing=("${missing[@]/nodejs}")
command -v npm >/dev/null && missing=("${missing[@]/npm}")
read -r -a missing <<<"${missing[*]}"
if ((${#missing[@]})); then
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# Native packages (the in-process SQLite of the web tests) build against the installed Node headers:
# nothing can be downloaded from Node's own site here.
[ -f /usr/include/node/node.h ] && export npm_config_nodedir=/usr
(cd "$top/web" && npm ci --no-audit --no-fund && npm run build)
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILVANE_WERROR="${QUILVANE_WERROR:-OFF}" >/dev/null
ninja -C "$top/build"
