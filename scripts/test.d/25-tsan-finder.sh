#!/usr/bin/env bash
# The finder's worker thread and the page that takes its names, under
# ThreadSanitizer (scripts/tsan-finder.sh).
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
bash scripts/tsan-finder.sh
