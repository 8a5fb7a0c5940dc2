#!/usr/bin/env bash
# The house style (.clang-format) holds for every C++ file in the tree:
# a change that is not formatted fails here, before review has to say so.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "every C++ file is formatted"
