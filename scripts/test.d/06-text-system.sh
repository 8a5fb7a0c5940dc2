#!/usr/bin/env bash
# The core's fixed texts come from its word files (velmora_embed_words and
# velmora_embed_gbk), never from literals converted at run time or from GBK
# bytes spelled as hex escapes: a literal cannot be checked for a GBK form at
# build time, and escaped bytes cannot be read or searched for. Fails on
# either in a core directory.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
python3 - <<'PY'
import pathlib
import re
import sys

core = ["platform", "knowledge", "chart", "evaluation", "generation", "finder"]
# Files another change is converting; remove each line once it is done.
pending = {"knowledge/sound_checks.cpp"}
converted_literal = re.compile(r'Utf8ToGbkLossy\(\s*"')
# A string literal holding a lead byte (0x81..0xFE) escaped and then a trail
# byte (0x40..0xFE) escaped: a GBK character written as bytes.
escaped_gbk = re.compile(r'"(?:[^"\\\n]|\\.)*?\\x(?:8[1-9a-fA-F]|[9a-fA-F][0-9a-fA-F])\\x[4-9a-fA-F][0-9a-fA-F]')
faults = []
for layer in core:
    root = pathlib.Path(layer)
    if not root.is_dir():
        continue
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".hpp", ".cc", ".inc") or path.as_posix() in pending:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            if converted_literal.search(line):
                faults.append(f"{path}:{number}: a literal converted at run time; give it a name in a word file")
            if escaped_gbk.search(line):
                faults.append(f"{path}:{number}: GBK bytes as hex escapes; give the text a name in a word file")
for fault in faults:
    print(fault, file=sys.stderr)
if faults:
    sys.exit(1)
print("text system: every fixed core text comes from a word file")
PY
