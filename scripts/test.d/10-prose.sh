#!/usr/bin/env bash
# Structure of the hand-written texts: numerology records, three-talent blocks, help page.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
python3 tools/prose/check_prose.py
