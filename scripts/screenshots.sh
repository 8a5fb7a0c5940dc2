#!/usr/bin/env bash
# Builds the program and renders every page of the real main window, and the
# three small windows, into docs/screenshots/*.png (shown by docs/window.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target velmora-screenshots velmora_character_libraries
mkdir -p docs/screenshots
QT_QPA_PLATFORM=offscreen build/bin/velmora-screenshots docs/screenshots
