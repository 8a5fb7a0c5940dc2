#!/usr/bin/env bash
# The hand lists of unfit verse are well formed, and the rules that decide
# whether a line lends a name hold on their tables of cases.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
python3 tools/poetry/check_unfit.py
python3 tools/poetry/test_generate.py
