#!/usr/bin/env bash
# The layers include one way: platform < knowledge < chart < evaluation <
# generation < finder < report_pdf < shell, cli. A source of one layer that
# includes a header of a higher layer, or of its peer (shell and cli), fails
# the check, and so does a Qt header in the core (finder and below): the core
# builds and is tested without Qt. report_pdf, the report's PDF writer that
# the window and velmora-cli share, uses QtGui only.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
python3 - <<'PY'
import pathlib
import re
import sys

rank = {"platform": 0, "knowledge": 1, "chart": 2, "evaluation": 3, "generation": 4, "finder": 5,
        "report_pdf": 6, "shell": 7, "cli": 7}
include = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
faults = []
for layer, level in rank.items():
    root = pathlib.Path(layer)
    if not root.is_dir():
        continue
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".hpp", ".cc", ".inc"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = include.match(line)
            if not match:
                continue
            target = match.group(1)
            top = target.split("/", 1)[0]
            if top in rank and top != layer and rank[top] >= level:
                faults.append(f"{path}:{number}: {layer} includes {target} of a layer at or above it")
            if level <= rank["finder"] and re.match(r"Q[A-Za-z]*(/|$)", target):
                faults.append(f"{path}:{number}: {layer} includes the Qt header {target}")
for fault in faults:
    print(fault, file=sys.stderr)
if faults:
    sys.exit(1)
print("layers: every include points down")
PY
