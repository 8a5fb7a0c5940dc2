#!/usr/bin/env bash
# Structure of the hand-written texts: numerology records, three-talent blocks, help page,
# and the character glosses (one for every character of both libraries); fate and health
# claims in non-吉 texts only with a hedge, and no idiom a baby's gloss must not use.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
python3 tools/prose/check_prose.py
python3 tools/glosses/check_glosses.py
