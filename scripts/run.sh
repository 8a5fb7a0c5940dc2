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
say "starting build/bin/velmora (without a display: xvfb-run bash scripts/run.sh, or build/bin/velmora-cli --help)"
exec build/bin/velmora "$@"
