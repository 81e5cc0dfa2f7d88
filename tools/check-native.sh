#!/usr/bin/env bash
# The native half of the check: the layout (clang-format-19), the include layers
# (tools/check-includes.py) and clang-tidy-19 over a configured build (compile_commands.json and
# the generated headers; QUILVANE_BUILD_DIR, default build/).
# clang-tidy reads the sources that differ from main (on main itself: from its previous commit)
# by more than their layout;
# QUILVANE_TIDY_ALL=1 reads every source, which takes too long for CI on a 2-core machine.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILVANE_BUILD_DIR:-$top/build}"
cd "$top"
mapfile -t sources < <(git ls-files '*.cpp' '*.hpp' '*.h' ':!:web/**')
# clang-tidy reads the program's own code: the shell, the application, its plugins, the configuration.
mapfile -t program < <(git ls-files 'shell/*' 'src/*' 'plugins/*' 'config/*' | grep -E '\.(cpp|hpp|h)$')

echo "== native layout"
clang-format-19 --dry-run -Werror "${sources[@]}"

echo "== native include layers"
python3 tools/check-includes.py

echo "== clang-tidy"
base="$(git merge-base HEAD main 2>/dev/null || true)"
[ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ] && base="$(git rev-parse -q --verify HEAD~1 || true)"
if [ "${QUILVANE_TIDY_ALL:-0}" = 1 ]; then
  changed=("${program[@]}")
elif [ -z "$base" ]; then
  # A clone without history (shallow) has nothing to compare against.
  echo "no earlier commit to compare with: clang-tidy skipped (QUILVANE_TIDY_ALL=1 reads every source)"
  exit 0
else
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- 'shell/*' 'src/*' 'plugins/*' 'config/*' |
    grep -E '\.(cpp|hpp|h)$' || true)
fi
# The build compiles its sources in batches: clang-tidy reads each source with its batch's command.
db="$build/per-source"
python3 tools/per-source-compile-db.py "$build" "$db"
# A header is read through the source beside it (foo.hpp -> foo.cpp); only sources in the build count.
files=()
for f in "${changed[@]}"; do
  # A change of layout alone (the old text, laid out, is the new one) needs no second reading.
  if [ -n "$base" ] && git cat-file -e "$base:$f" 2>/dev/null &&
    git show "$base:$f" | clang-format-19 --assume-filename="$f" | cmp -s - "$f"; then
    continue
  fi
  f="${f%.hpp}"; f="${f%.h}"; f="${f%.cpp}.cpp"
  if [ -f "$f" ] && grep -qF "\"file\": \"$top/$f\"" "$db/compile_commands.json"; then files+=("$top/$f"); fi
done
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | sed '/^$/d')
if ((${#files[@]} == 0)); then
  echo "no native source to read"
  exit 0
fi
echo "${#files[@]} sources"
run-clang-tidy-19 -p "$db" -quiet -j "$(nproc)" "${files[@]/%/\$}" >"$build/clang-tidy.log" 2>&1 || {
  grep -vE "warnings? generated|^Suppressed|^Use -header-filter|^clang-tidy-19 |^Running clang-tidy|^Enabled checks" \
    "$build/clang-tidy.log"
  exit 1
}
