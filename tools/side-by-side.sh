#!/usr/bin/env bash
# side_by_side NAME COMMAND [NAME COMMAND ...]: runs each COMMAND (a line of bash) at the same time,
# then prints each one's output under "== NAME" in the order given. Fails when any of them failed,
# naming each that did. Sourced by the check scripts.
side_by_side() {
  local dir names=() pids=() failed=() i
  dir="$(mktemp -d)"
  while (($#)); do
    names+=("$1")
    bash -c "$2" >"$dir/${#pids[@]}.log" 2>&1 &
    pids+=($!)
    shift 2
  done
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed+=("${names[$i]}")
  done
  for i in "${!names[@]}"; do
    echo "== ${names[$i]}"
    cat "$dir/$i.log"
  done
  rm -rf "$dir"
  if ((${#failed[@]})); then
    echo "== failed: ${failed[*]}"
    return 1
  fi
}
