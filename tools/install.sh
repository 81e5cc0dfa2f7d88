#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks (tools/apt-packages.txt) and prepares the build's
# web package step for the Node on PATH. Sourced by tools/setup.sh and tools/test.sh; a second call
# finds nothing to install.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mapfile -t packages < <(grep -v '^#' "$top/tools/apt-packages.txt")
# One query for the whole list: what it does not report as installed is missing.
mapfile -t installed < <(dpkg-query -W -f='${Status} ${Package}\n' "${packages[@]}" 2>/dev/null |
  sed -n 's/^install ok installed //p')
mapfile -t missing < <(printf '%s\n' "${packages[@]}" | grep -vxF -f <(printf '%s\n' "${installed[@]}"))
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
# The build installs the web packages when web/package-lock.json changed since their stamp; a stamp
# of another Node makes it install them again.
stamp="$top/web/node_modules/.quilvane-installed"
[ "$(cat "$stamp" 2>/dev/null)" = "$(node --version)" ] || rm -f "$stamp"
