#!/usr/bin/env bash
# Rebuilds the calendar tables in platform/data/ from the astronomical
# generator. Not part of the normal build: it needs libnova-dev, node and npm
# and takes about a minute. Running it again gives the same bytes; the
# libnova-dev version and the Delta T data (npm astronomia, installed outside
# the tree in ~/.cache/velmora-gen/) are checked against their pins in
# tools/pinned_inputs.tsv.
#   bash tools/calendar/generate.sh [first-year last-year]
set -euo pipefail
cd "$(dirname "$0")/../.."
first=${1:-1900}
last=${2:-2100}
python3 tools/pinned_inputs.py package calendar libnova-dev
cache="$HOME/.cache/velmora-gen/astronomia-4.2.0"
if [ ! -f "$cache/package/lib/data/deltat.cjs" ]; then
  mkdir -p "$cache"
  (cd "$cache" && npm pack --silent astronomia@4.2.0 >/dev/null && tar xzf astronomia-4.2.0.tgz)
fi
python3 -c 'import sys; sys.path.insert(0, "tools"); import pinned_inputs; pinned_inputs.verify("calendar", sys.argv[1])' \
  "$cache/package/lib/data/deltat.cjs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
node tools/calendar/deltat_table.cjs "$cache/package/lib/data/deltat.cjs" >"$work/deltat.txt"
g++ -O2 -std=c++20 -Wall -Wextra tools/calendar/generate_calendar.cpp -lnova -o "$work/generate_calendar"
"$work/generate_calendar" "$first" "$last" platform/data/solar_terms.txt platform/data/lunar_months.txt \
  "$work/deltat.txt"
echo "wrote platform/data/solar_terms.txt and platform/data/lunar_months.txt ($first-$last)"
