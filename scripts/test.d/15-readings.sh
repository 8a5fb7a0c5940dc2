#!/usr/bin/env bash
# The hand-written sound data: homophone list format and readings, texts.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
python3 tools/readings/check_homophones.py
python3 tools/sound/check_sense_patterns.py >/dev/null
python3 tools/sound/check_everyday_patterns.py >/dev/null
