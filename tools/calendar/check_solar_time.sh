#!/usr/bin/env bash
# Checks velmora's equation of time (the short series behind true solar
# time) against npm astronomia's full VSOP87 solution for every day of a
# year, through `velmora-cli chart --json`. Not part of CI: it needs node and
# the pinned astronomia package (installed outside the tree, as
# tools/calendar/generate.sh does). Fails when a day differs by more than the
# tolerance in seconds.
#   bash tools/calendar/check_solar_time.sh [build-dir] [year] [tolerance-seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
year=${2:-2024}
tolerance=${3:-5}
cache="$HOME/.cache/velmora-gen/astronomia-4.2.0"
if [ ! -f "$cache/package/lib/eqtime.cjs" ]; then
  mkdir -p "$cache"
  (cd "$cache" && npm pack --silent astronomia@4.2.0 >/dev/null && tar xzf astronomia-4.2.0.tgz)
fi
python3 -c 'import sys; sys.path.insert(0, "tools"); import pinned_inputs; pinned_inputs.verify("calendar", sys.argv[1])' \
  "$cache/package/lib/data/deltat.cjs"
node tools/calendar/equation_of_time.cjs "$cache/package" "$year" | python3 -c '
import json, subprocess, sys
cli, tolerance = sys.argv[1], float(sys.argv[2])
worst, failures = 0.0, 0
for line in sys.stdin:
    day, theirs = line.split()
    out = subprocess.run([cli, "chart", "--birth", day, "--hour", "12", "--longitude", "120", "--json"],
                         check=True, capture_output=True, text=True).stdout
    ours = json.loads(out)["time"]["equationOfTimeSeconds"]
    diff = abs(ours - float(theirs))
    worst = max(worst, diff)
    if diff > tolerance:
        failures += 1
        print(f"{day}: ours {ours:.1f} s, astronomia {theirs} s")
print(f"equation of time: worst difference {worst:.1f} s over the year; {failures} day(s) beyond {tolerance} s")
sys.exit(1 if failures else 0)
' "$build/bin/velmora-cli" "$tolerance"
