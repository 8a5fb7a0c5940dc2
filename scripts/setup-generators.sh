#!/usr/bin/env bash
# Extra Debian packages needed only to rebuild the committed data tables
# (tools/): Unihan, OpenCC's dictionaries and tools, libnova. Not needed to
# build or test.
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
  python3 unicode-data opencc libopencc-data libnova-dev g++ pkg-config nodejs npm
