#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and gives each a short run.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF \
  -DVELMORA_BUILD_GUI=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)"
seconds=${VELMORA_FUZZ_SECONDS:-20}
# Each run starts from a copy of the target's committed seeds (fuzz/corpus/),
# so the tree is never written to.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for fuzzer in build-fuzz/bin/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  mkdir -p "$work/$name"
  if [ -d "fuzz/corpus/$name" ]; then cp fuzz/corpus/"$name"/* "$work/$name"/ 2>/dev/null || true; fi
  echo "fuzzing $name for ${seconds}s"
  "$fuzzer" "$work/$name" -max_total_time="$seconds" -max_len=12000 -print_final_stats=0 2>&1 | tail -n 2
done
