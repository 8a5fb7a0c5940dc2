#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# the unit tests in a normal build and again under ASan+UBSan, then each
# extra check in scripts/test.d/ (fuzzing, the finder's threads under
# ThreadSanitizer, calendar oracle, window smoke test).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export VELMORA_ROOT=$PWD

echo "== build (RelWithDebInfo)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=ON \
  -DVELMORA_BUILD_BENCH=ON -DVELMORA_BUILD_GUI=ON -DVELMORA_SANITIZE=OFF >/dev/null
cmake --build build -j"$jobs"
echo "== tests"
ctest --test-dir build --no-tests=error --output-on-failure -j"$jobs"

echo "== build (ASan+UBSan)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_TESTS=ON \
  -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
echo "== tests under ASan+UBSan"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --no-tests=error --output-on-failure -j"$jobs"

for check in scripts/test.d/*.sh; do
  [ -e "$check" ] || continue
  echo "== $(basename "$check")"
  bash "$check"
done
echo "All tests passed."
