#!/usr/bin/env bash
# Rebuilds the calendar tables in platform/data/ from the astronomical
# generator. Not part of the normal build: it needs libnova-dev and takes
# about a minute. Running it again gives the same bytes; the libnova-dev
# version is checked against its pin in tools/pinned_inputs.tsv.
#   bash tools/calendar/generate.sh [first-year last-year]
set -euo pipefail
cd "$(dirname "$0")/../.."
first=${1:-1900}
last=${2:-2100}
python3 tools/pinned_inputs.py package calendar libnova-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++20 -Wall -Wextra tools/calendar/generate_calendar.cpp -lnova -o "$work/generate_calendar"
"$work/generate_calendar" "$first" "$last" platform/data/solar_terms.txt platform/data/lunar_months.txt
echo "wrote platform/data/solar_terms.txt and platform/data/lunar_months.txt ($first-$last)"
