#!/usr/bin/env bash
# Builds the program and renders every page of the real main window, and the
# three small windows, the finder page 名字精选, the favourites and their comparison,
# into docs/screenshots/*.png, and the generation page at
# scale factors 1.5 and 2 into docs/screenshots/scale-*/ (shown by docs/window.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target velmora-screenshots velmora_character_libraries
mkdir -p docs/screenshots
QT_QPA_PLATFORM=offscreen build/bin/velmora-screenshots docs/screenshots
# The generation page on a 1280 x 1024 screen at scale factors 1.5 and 2 (at 2
# the window is larger than the screen and its page scrolls).
for scale in 1.5 2; do
  mkdir -p "docs/screenshots/scale-$scale"
  QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/shell/screen_1280x1024.json" QT_SCALE_FACTOR=$scale \
    build/bin/velmora-screenshots --generation-only "docs/screenshots/scale-$scale"
done
