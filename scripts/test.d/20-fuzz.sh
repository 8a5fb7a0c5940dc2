#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and gives each a short run.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF \
  -DVELMORA_BUILD_GUI=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)"
seconds=${VELMORA_FUZZ_SECONDS:-20}
for fuzzer in build-fuzz/bin/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  echo "fuzzing $(basename "$fuzzer") for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -max_len=12000 -print_final_stats=0 2>&1 | tail -n 2
done
