#!/usr/bin/env bash
# Installs what is missing, builds Velmora and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/bin/velmora ]; then
  exec build/bin/velmora "$@"
fi
exec build/bin/velmora-cli "$@"
