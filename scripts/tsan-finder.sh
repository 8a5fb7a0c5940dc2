#!/usr/bin/env bash
# The finder's background search under ThreadSanitizer: builds only the
# finder's test program (and the core it links) in build-tsan, then runs the
# tests that start, stream, cancel and destroy a search on its worker thread,
# and the page's tests that take its names from that thread. A data race
# fails the run. Not part of scripts/test.sh: see CONTRIBUTING.md for its
# cost.
#   bash scripts/tsan-finder.sh [--page]   (--page: the finder page's tests too; builds the whole shell)
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/..}"
jobs=$(nproc)
targets=(finder_test)
[ "${1:-}" = "--page" ] && targets+=(shell_test)
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_TSAN=ON -DVELMORA_BUILD_TESTS=ON \
  -DVELMORA_BUILD_BENCH=OFF -DVELMORA_BUILD_GUI="$([ "${1:-}" = "--page" ] && echo ON || echo OFF)" >/dev/null
cmake --build build-tsan -j"$jobs" --target "${targets[@]}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
build-tsan/bin/finder_test --gtest_filter='FinderSearch.*:Finder.CancelledSearchStopsWithoutNames'
if [ "${1:-}" = "--page" ]; then
  QT_QPA_PLATFORM=offscreen build-tsan/bin/shell_test --gtest_filter='FinderPage*'
fi
echo "ThreadSanitizer: no race in the finder's search"
