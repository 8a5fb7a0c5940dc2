#!/usr/bin/env bash
# Exclusion files and character lists agree; with the given-name figures at
# hand (VELMORA_GIVEN_NAME_FIGURES), the lists are remade and compared too.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
python3 tools/library_maker/check_lists.py
