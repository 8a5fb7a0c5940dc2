#!/usr/bin/env bash
# A real fuzzing campaign (not part of CI): every libFuzzer target runs until
# it has made at least 10 million executions or 30 minutes have passed,
# whichever comes first, starting from its committed seeds in
# fuzz/corpus/<target>/. At the end each target's corpus is minimised
# (-merge=1) and a line per target gives executions, coverage (edges, "cov")
# and findings (crash-*, leak-*, timeout-*, oom-* files kept in the work folder).
#   scripts/fuzz-campaign.sh [--update-corpus] [--runs N] [--seconds S] [target...]
# --update-corpus writes the minimised corpus back to fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=10000000
seconds=1800
update=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --update-corpus) update=1 ;;
    --runs) runs=$2; shift ;;
    --seconds) seconds=$2; shift ;;
    *) targets+=("$1") ;;
  esac
  shift
done
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
cmake --preset fuzz >/dev/null
# Only the fuzzers: the rest of the tree (the CLI, the tools) is not needed here.
cmake --build --preset fuzz -j"$(nproc)" --target "${targets[@]}"
work=${VELMORA_FUZZ_WORK:-build-fuzz/campaign}
mkdir -p "$work"
printf '%-18s %12s %8s %8s %s\n' target executions edges seconds findings
for target in "${targets[@]}"; do
  fuzzer=build-fuzz/bin/$target
  seeds=fuzz/corpus/$target
  corpus=$work/$target/corpus
  artifacts=$work/$target/findings
  mkdir -p "$corpus" "$artifacts" "$seeds"
  start=$(date +%s)
  # New inputs go to the work corpus; the seeds are only read.
  "$fuzzer" "$corpus" "$seeds" -runs="$runs" -max_total_time="$seconds" -max_len=12000 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 >"$work/$target/log" 2>&1 || true
  elapsed=$(( $(date +%s) - start ))
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log" | tail -n 1)
  edges=$(grep -o 'cov: [0-9]*' "$work/$target/log" | tail -n 1 | cut -d' ' -f2)
  findings=$(find "$artifacts" -type f | wc -l)
  printf '%-18s %12s %8s %8s %s\n' "$target" "${executions:-?}" "${edges:-?}" "$elapsed" "$findings"
  minimised=$work/$target/minimised
  rm -rf "$minimised" && mkdir -p "$minimised"
  "$fuzzer" -merge=1 "$minimised" "$seeds" "$corpus" >>"$work/$target/log" 2>&1 || true
  if [ "$update" = 1 ]; then
    # Regression cases (named, not hashes) stay; the rest is the minimised set.
    find "$seeds" -type f -regextype posix-extended -regex '.*/[0-9a-f]{40}' -delete
    cp -n "$minimised"/* "$seeds"/ 2>/dev/null || true
  fi
done
