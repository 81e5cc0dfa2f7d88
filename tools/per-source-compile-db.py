#!/usr/bin/env python3
"""Writes the compile database clang-tidy reads, one entry per source: BUILD_DIR OUT_DIR.

The build compiles its sources in batches (unity files that include them), so the build's own
compile_commands.json names the batches, not the sources. Each batch's entry becomes one entry per
source it includes, with the batch's command. Every command loses -Werror: g++ judges the compiler's
warnings in the build, and clang's own (on g++'s library headers, on options only g++ knows) would
otherwise stop the reading.
"""
import json
import pathlib
import re
import sys

INCLUDE = re.compile(r'^#include "([^"]+)"$', re.MULTILINE)
WERROR = re.compile(r" -Werror(?= )")


def per_source(entry):
    path = pathlib.Path(entry["directory"], entry["file"])
    command = WERROR.sub("", entry["command"])
    if "/Unity/unity_" not in str(path):
        return [dict(entry, command=command)]
    return [dict(entry, file=source, command=command.replace(str(path), source))
            for source in INCLUDE.findall(path.read_text())]


def main():
    build, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    entries = json.loads((build / "compile_commands.json").read_text())
    out.mkdir(parents=True, exist_ok=True)
    expanded = [e for entry in entries for e in per_source(entry)]
    (out / "compile_commands.json").write_text(json.dumps(expanded, indent=1))


if __name__ == "__main__":
    main()
