#!/usr/bin/env bash
# Runs calendar_dump and checks every answer against lunar-javascript.
#   run_oracle.sh <calendar_dump> <this folder>
# Exit 77 (skipped) when the oracle is not installed.
set -euo pipefail
dump=$1
here=$2
oracle=${VELMORA_ORACLE_DIR:-}
if [ -z "$oracle" ] || [ ! -d "$oracle/node_modules/lunar-javascript" ] || ! command -v node >/dev/null; then
  echo "calendar oracle not installed (set VELMORA_ORACLE_DIR; see scripts/test.d/50-calendar-oracle.sh): skipped"
  exit 77
fi
seed=${VELMORA_ORACLE_SEED:-20240204}
count=${VELMORA_ORACLE_COUNT:-20000}
answers=$(mktemp)
trap 'rm -f "$answers"' EXIT
"$dump" "$seed" "$count" >"$answers"
node "$here/compare_calendar.js" "$oracle" "$here/tolerated.txt" "$answers"
# How far the term instants lie from the oracle's, by era (fails past 60 s).
node "$here/term_differences.js" "$oracle" "$here/../../platform/data/solar_terms.txt"
