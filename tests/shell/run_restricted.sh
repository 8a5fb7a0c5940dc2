#!/bin/sh
# run_restricted.sh <test program> [arguments]: runs the program where the
# favourites' hard cases can be made: as an ordinary user (root may write any
# file, so a read-only folder is no obstacle to it) and with a small file
# system of its own to fill (VELMORA_TEST_SMALL_DIR). Where neither can be
# arranged the program runs as it is and those cases skip themselves.
set -eu
small=$(mktemp -d)
trap 'rmdir "$small" 2>/dev/null || true' EXIT
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null && unshare -m true 2>/dev/null; then
  unshare -m sh -c 'mount -t tmpfs -o size=256k velmora-small "$0" && chmod 1777 "$0" &&
    VELMORA_TEST_SMALL_DIR="$0" HOME=/tmp exec setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"' "$small" "$@"
else
  # An ordinary user: the read-only cases work as it is. In a namespace of its
  # own it may mount the small file system, but counts as root there, so only
  # the full-disk case runs inside.
  "$@"
  if unshare -rm true 2>/dev/null; then
    unshare -rm sh -c 'mount -t tmpfs -o size=256k velmora-small "$0" && VELMORA_TEST_SMALL_DIR="$0" exec "$@"' \
      "$small" "$@" --gtest_filter='FavouritesOnAFullDisk.*'
  fi
fi
