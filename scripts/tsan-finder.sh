#!/usr/bin/env bash
# The finder's background search under ThreadSanitizer: builds in build-tsan
# only the core libraries the finder links, the finder's test program and
# the finder page's thread tests (the page's own library, not the whole
# window), then runs the tests that start, stream, cancel and destroy a
# search on its worker thread and the page's tests that take its names from
# that thread. A data race fails the run. A stage of scripts/test.sh
# (scripts/test.d/25-tsan-finder.sh); see CONTRIBUTING.md for its cost.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/..}"
jobs=$(nproc)
# -O1 with line tables only: TSan's reports keep their file and line, and the
# cold build takes much less time than -O2 with full debug information.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DVELMORA_TSAN=ON -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_BENCH=OFF -DVELMORA_BUILD_GUI=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target finder_test finder_page_thread_test
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan-suppressions.txt"
build-tsan/bin/finder_test --gtest_filter='FinderSearch.*:Finder.CancelledSearchStopsWithoutNames'
QT_QPA_PLATFORM=offscreen build-tsan/bin/finder_page_thread_test
echo "ThreadSanitizer: no race in the finder's search or in the page that shows its names"
