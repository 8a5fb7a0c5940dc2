#!/usr/bin/env bash
# Installs what is missing, builds the two programs and starts the desktop
# program. Only the programs are built here (with the character libraries
# they read); the tests and benchmarks are built by scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { printf 'run.sh: %s\n' "$*" >&2; }

say "checking the Debian packages the build needs (scripts/setup.sh)"
bash scripts/setup.sh
say "configuring the build in build/"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_GUI=ON >/dev/null
say "building velmora and velmora-cli on $(nproc) cores (the first build takes a few minutes)"
cmake --build build -j"$(nproc)" --target velmora velmora-cli
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  say "no display: the window needs one (try: xvfb-run bash scripts/run.sh); build/bin/velmora-cli --help shows the command line"
fi
say "starting build/bin/velmora"
exec build/bin/velmora "$@"
