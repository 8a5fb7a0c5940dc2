#!/usr/bin/env bash
# velmora-cli's start-up and batch cost as the README states them, measured
# with hyperfine on the built program: the start of each command (find
# refused for a library folder that is not there stops right after its
# start), one evaluate, and evaluate --batch of 10,000 names beside one
# evaluate. Run it on a quiet machine; the figures of a busy one mean little.
#   bash bench/cli_hyperfine.sh [path/to/velmora-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/bin/velmora-cli}
runs=${VELMORA_BENCH_RUNS:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The names of bench/cli_bench.cpp's batch: 100 given names on 100 birth days.
python3 - "$work/names.tsv" <<'PY'
import sys
given = ["一", "小明", "思远", "婉清", "子涵", "浩然", "雨桐", "嘉怡", "俊杰", "欣然"]
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for i in range(10000):
        out.write(f"林\t{given[i % 10]}{given[(i // 10) % 10]}\t20{10 + i % 10}-0{1 + (i // 10) % 9}-1{i % 9}\t{i % 24}\n")
PY

one="$cli evaluate --surname 林 --given 小明 --birth 2015-01-01 --hour 8 --json"
hyperfine -N -i --warmup 3 --runs "$runs" --export-json "$work/start.json" \
  "$cli --version" "$cli char 林 --json" "$one" \
  "$cli find --surname 林 --sex 男 --birth 2015-01-01 --hour 8 --library-dir /nonexistent"
# The batch reads stdin, so it runs through a shell; so does the single call
# it is set beside, so that both pay the same for it.
hyperfine --warmup 3 --runs "$runs" --export-json "$work/batch.json" \
  "$cli evaluate --batch < $work/names.tsv >/dev/null" "$one >/dev/null"
python3 - "$work/batch.json" <<'PY'
import json, sys
batch, one = (r["mean"] for r in json.load(open(sys.argv[1]))["results"])
print(f"batch of 10,000: {batch * 1000:.0f} ms; one evaluate: {one * 1000:.1f} ms; ratio {batch / one:.1f}")
PY
