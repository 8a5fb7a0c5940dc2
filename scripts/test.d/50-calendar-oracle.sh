#!/usr/bin/env bash
# Checks the calendar service against the npm package lunar-javascript (MIT).
# The package goes into a cache folder outside the source tree, never into
# the repository; the comparison itself is the ctest test calendar_oracle.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
oracle=${VELMORA_ORACLE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-oracle}
mkdir -p "$oracle"
if [ ! -d "$oracle/node_modules/lunar-javascript" ]; then
  [ -f "$oracle/package.json" ] || echo '{"private": true}' >"$oracle/package.json"
  (cd "$oracle" && npm install --no-audit --no-fund --silent lunar-javascript@1.7.7)
fi
build=${VELMORA_ORACLE_BUILD:-build}
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  cmake -S . -B "$build" -G Ninja -DVELMORA_BUILD_GUI=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target calendar_dump
VELMORA_ORACLE_DIR=$oracle ctest --test-dir "$build" -R '^calendar_oracle$' --output-on-failure
