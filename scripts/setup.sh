#!/usr/bin/env bash
# Installs the Debian 12 packages Velmora builds and tests with, when missing.
# Safe to run again: it installs only what is not there yet.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config python3
  # core libraries
  libicu-dev libopencc-dev libopencc-data libsodium-dev libcli11-dev nlohmann-json3-dev
  # tests, benchmarks, fuzzing
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format
  # desktop program, its tests and the smoke test
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6sql6-sqlite fonts-noto-cjk xvfb xauth x11-utils imagemagick
  # Qt's own dialogs in Chinese; the Song face the report's PDF is set in
  qt6-translations-l10n fonts-arphic-uming
  # the QR code on the shortlist picture
  libqrencode-dev
  poppler-utils
  # the Debian package and its checks
  dpkg-dev file desktop-file-utils appstream lintian debootstrap
  # start-up and batch measurements
  hyperfine
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The calendar oracle runs on Node.js; use the machine's own when it has one.
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
