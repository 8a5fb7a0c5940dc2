#!/usr/bin/env bash
# Checks the one-line message of the desktop program without a display, then
# starts it under Xvfb, waits for its window titled "Velmora v" and the
# version of project() in CMakeLists.txt, takes a screenshot, closes it with SIGTERM (which the
# program turns into a normal quit) and fails when the program crashed,
# never showed its window, drew nothing or did not exit cleanly.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
program=${VELMORA_PROGRAM:-build/bin/velmora}
out=${VELMORA_SMOKE_DIR:-build/smoke}
if [ ! -x "$program" ]; then
  echo "window smoke test: $program was not built" >&2
  exit 1
fi
title="Velmora v$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
mkdir -p "$out"
rm -f "$out/window.png" "$out/velmora.log"

# Without any display the program says so in one line instead of aborting.
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1) || status=$?
if [ "$status" -eq 0 ] || [ "$status" -gt 125 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ] ||
   [[ "$message" != *xvfb-run* ]] || [[ "$message" != *velmora-cli* ]]; then
  echo "window smoke test: without a display velmora gave status $status and: $message" >&2
  exit 1
fi

export program out title
# The inner script expands its own variables.
# shellcheck disable=SC2016
# xvfb-run can hand over before its server answers, or lose the server on a
# busy machine: the program then fails with "could not connect to display",
# which says nothing about the program. So the inner script waits for the
# server, and a server that never answers (exit 3) gets another try.
attempt=1
while :; do
  status=0
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  answered=0
  for _ in $(seq 1 100); do
    if xwininfo -root >/dev/null 2>&1; then answered=1; break; fi
    sleep 0.1
  done
  if [ "$answered" -ne 1 ]; then
    echo "window smoke test: the X server did not answer within 10 s" >&2
    exit 3
  fi
  "$program" >"$out/velmora.log" 2>&1 &
  pid=$!
  shown=0
  for _ in $(seq 1 150); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"; status=$?
      echo "window smoke test: velmora ended (status $status) before its window showed" >&2
      cat "$out/velmora.log" >&2
      if grep -q "could not connect to display" "$out/velmora.log"; then exit 3; fi
      exit 1
    fi
    if xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\""; then shown=1; break; fi
    sleep 0.2
  done
  if [ "$shown" -ne 1 ]; then
    kill -KILL "$pid" 2>/dev/null
    echo "window smoke test: no window titled \"$title\" within 30 s" >&2
    cat "$out/velmora.log" >&2
    exit 1
  fi
  sleep 1
  import -window root "$out/window.png"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "window smoke test: velmora ended right after showing its window" >&2
    cat "$out/velmora.log" >&2
    exit 1
  fi
  kill -TERM "$pid"
  wait "$pid"; status=$?
  if [ "$status" -ne 0 ]; then
    echo "window smoke test: velmora exited with status $status when closed" >&2
    cat "$out/velmora.log" >&2
    exit 1
  fi
' || status=$?
  if [ "$status" -eq 3 ] && [ "$attempt" -lt 3 ]; then
    attempt=$((attempt + 1))
    continue
  fi
  [ "$status" -eq 0 ] || exit "$status"
  break
done
# A drawn window has text, pictures and frames: far more than a handful of colours.
colours=$(convert "$out/window.png" -format "%k" info:)
if [ "$colours" -lt 16 ]; then
  echo "window smoke test: the screenshot is nearly blank ($colours colours)" >&2
  exit 1
fi
echo "window smoke test: window shown and closed cleanly; screenshot $out/window.png ($colours colours)"
