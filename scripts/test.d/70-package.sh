#!/usr/bin/env bash
# The Debian package, checked as a parent would meet it.
#
# 1. Builds it from the build directory the test command has built, with the
#    dates of the last commit, and checks it with the desktop validators and
#    lintian.
# 2. Reproducibility: the packaging step run again, after the staged files
#    got new times, must give the same bytes.
# 3. Installs it with apt into a minimal Debian 12 root (debootstrap
#    --variant=minbase: nothing the build machine installed is in it) and
#    checks there that both programs run, that a font with Chinese characters
#    is installed, that the window opens under Xvfb and draws Chinese text
#    rather than empty boxes (its screen against the same window with every
#    CJK face hidden, the box case), and that Qt's SQLite driver (the favourites) is
#    installed with every library it needs.
#
# The minimal root and the downloaded packages are kept in
# $VELMORA_PACKAGE_CACHE (default /var/cache/velmora-package-check) between
# runs on one machine. Step 3 needs root (CI runs as root); without it the
# step is skipped with a notice. VELMORA_PACKAGE_FAULT=no-font or no-sqlite
# removes that dependency after installing, to see the check fail as it must.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
source_dir=$PWD
build=${VELMORA_BUILD_DIR:-build}
build=$(cd "$build" && pwd)
cache=${VELMORA_PACKAGE_CACHE:-/var/cache/velmora-package-check}
mirror=${VELMORA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
say() { printf 'package check [%ss]: %s\n' "$SECONDS" "$*" >&2; }
fail() { say "$*"; exit 1; }

[ -x "$build/bin/velmora-cli" ] || fail "$build/bin/velmora-cli was not built"
[ -x "$build/bin/velmora" ] || fail "$build/bin/velmora was not built"

work=$(mktemp -d)
mounts=()
pids=()
cleanup() {
  local i
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true; done
  # Never delete through a mount that is still there (the download cache).
  for mounted in "${mounts[@]}"; do
    if mountpoint -q "$mounted"; then say "left $work in place: $mounted is still mounted"; return; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

# --- 1. build and lint --------------------------------------------------------
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi
cmake --build "$build" --target velmora velmora-cli velmora_packaging_files >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/velmora_${version}_amd64.deb"
[ -f "$deb" ] || fail "$deb was not made"

unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
for file in usr/bin/velmora usr/bin/velmora-cli usr/share/velmora/zm.fne usr/share/velmora/zw.fne \
            usr/share/applications/org.velmora.Velmora.desktop \
            usr/share/icons/hicolor/scalable/apps/org.velmora.Velmora.svg \
            usr/share/metainfo/org.velmora.Velmora.metainfo.xml \
            usr/share/man/man1/velmora.1.gz usr/share/man/man1/velmora-cli.1.gz usr/share/doc/velmora/copyright; do
  [ -e "$unpacked/$file" ] || fail "/$file is missing from the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for wanted in fonts-noto-cjk libqt6sql6-sqlite libqt6svg6; do
  grep -q "\b$wanted\b" <<<"$depends" || fail "Depends lacks $wanted: $depends"
done
desktop-file-validate "$unpacked/usr/share/applications/org.velmora.Velmora.desktop"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.velmora.Velmora.metainfo.xml" >/dev/null
# The screenshots and the homepage appear once the project has a public
# address; the metainfo must validate with them too.
python3 packaging/package_texts.py metainfo packaging/org.velmora.Velmora.metainfo.xml.in \
  "$build/packaging/changelog" "$work/with-urls.metainfo.xml" https://velmora.invalid
appstreamcli validate --no-net "$work/with-urls.metainfo.xml" >/dev/null
grep -q "<screenshot type=\"default\">" "$work/with-urls.metainfo.xml" || fail "the metainfo lists no screenshots"
# Errors fail the check; warnings are printed for the reader.
lintian --fail-on error "$deb" || fail "lintian reports errors"
# Whole outputs are read first: grep -q would end the pipe early.
for program in velmora velmora-cli; do
  dynamic=$(readelf -d -W "$unpacked/usr/bin/$program")
  segments=$(readelf -l -W "$unpacked/usr/bin/$program")
  symbols=$(readelf -s -W "$unpacked/usr/bin/$program")
  grep -q 'BIND_NOW\|FLAGS_1.*NOW' <<<"$dynamic" || fail "$program is linked without BIND_NOW"
  grep -q GNU_RELRO <<<"$segments" || fail "$program has no RELRO segment"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
  grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "$program calls no fortified function"
done

# From the unpacked root, with no libraries beside the program: a seeded run
# must read them from usr/share/velmora and repeat the build tree's answer.
args=(generate --seed 5 --length 1 --json)
[ "$("$unpacked/usr/bin/velmora-cli" "${args[@]}")" = "$("$build/bin/velmora-cli" "${args[@]}")" ] ||
  fail "the unpacked velmora-cli answers differently from the built one"

# --- 2. reproducible ------------------------------------------------------------
# The staged files get other times; the dates inside the package are the
# commit's, so the bytes must not move.
touch "$build/packaging/"* "$build/bin/velmora" "$build/bin/velmora-cli"
(cd "$build" && cpack -G DEB -B "$work/again" >/dev/null)
if ! cmp -s "$deb" "$work/again/$(basename "$deb")"; then
  diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$work/again/$(basename "$deb")") >&2 || true
  fail "two packaging runs of one build give different bytes"
fi

# --- 3. a minimal Debian 12 root ------------------------------------------------
if [ "$(id -u)" -ne 0 ]; then
  say "$(basename "$deb") ok; the install into a minimal root was skipped (it needs root)"
  exit 0
fi
mkdir -p "$cache/archives"
base=$cache/bookworm-minbase
exec 9>"$cache/lock"
flock 9
if [ ! -x "$base/usr/bin/apt-get" ]; then
  say "making a minimal Debian 12 root in $base (once per machine)"
  rm -rf "$base.new"
  status=0
  debootstrap --variant=minbase bookworm "$base.new" "$mirror" >"$cache/debootstrap.log" 2>&1 || status=$?
  # In a container debootstrap may leave its /proc mounted.
  for fs in proc sys; do mountpoint -q "$base.new/$fs" && umount "$base.new/$fs"; done
  [ "$status" -eq 0 ] || fail "debootstrap failed; see $cache/debootstrap.log"
  cat >"$base.new/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
  mv "$base.new" "$base"
fi

root=$work/root
say "installing $(basename "$deb") into a copy of the minimal root"
cp -ax "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Where mounting is not allowed, the root goes without /proc and the
# downloads are not kept.
if mount -t proc proc "$root/proc" 2>/dev/null; then mounts+=("$root/proc"); fi
if mount --bind "$cache/archives" "$root/var/cache/apt/archives" 2>/dev/null; then
  mounts+=("$root/var/cache/apt/archives")
fi
cp "$deb" "$root/tmp/velmora.deb"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
apt_install() {
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@" >>"$work/apt.log" 2>&1
}
# The package list is refreshed once a day; a stale one is refreshed and the
# install tried again.
if [ -z "$(find "$base/var/lib/apt/lists" -maxdepth 1 -name '*Packages*' -mmin -1440 2>/dev/null | head -1)" ]; then
  in_root apt-get update -q >>"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get update failed"; }
  cp -a "$root/var/lib/apt/lists/." "$base/var/lib/apt/lists/"
fi
if ! apt_install /tmp/velmora.deb; then
  in_root apt-get update -q >>"$work/apt.log" 2>&1
  apt_install /tmp/velmora.deb || { tail -30 "$work/apt.log" >&2; fail "apt-get install of the package failed"; }
fi
# The test's own tools: none of them brings a font with Chinese characters or
# a Qt plugin (fontconfig's tools come with DejaVu, which Qt brings anyway).
apt_install xvfb xauth fontconfig || { tail -30 "$work/apt.log" >&2; fail "installing Xvfb into the root failed"; }
case "${VELMORA_PACKAGE_FAULT:-}" in
  no-font) in_root sh -c 'dpkg-query -W -f "\${Package}\n" "fonts-noto-cjk*" "fonts-wqy-*" "fonts-arphic-*" 2>/dev/null | xargs -r dpkg --purge --force-depends' >>"$work/apt.log" 2>&1 ;;
  no-sqlite) in_root dpkg --purge --force-depends libqt6sql6-sqlite >>"$work/apt.log" 2>&1 ;;
esac
sqlite_driver=$(in_root sh -c 'ls /usr/lib/*/qt6/plugins/sqldrivers/libqsqlite.so 2>/dev/null' || true)

[ "$(in_root velmora-cli --version)" = "velmora-cli $version" ] || fail "velmora-cli --version in the root"
[ "$(in_root velmora-cli "${args[@]}")" = "$("$build/bin/velmora-cli" "${args[@]}")" ] ||
  fail "the installed velmora-cli answers differently from the built one"
in_root man -w velmora-cli >/dev/null 2>&1 || [ -e "$root/usr/share/man/man1/velmora-cli.1.gz" ] ||
  fail "the manual page of velmora-cli is not installed"
# From here every finding is reported before the check fails, so that one
# missing dependency shows all it breaks.
faults=0
fault() { say "$*"; faults=$((faults + 1)); }
[ -n "$(in_root fc-list :lang=zh-cn family)" ] || fault "no font with Chinese characters in the root"

# The window, twice: as installed, and with the CJK faces hidden from
# fontconfig (what a machine without a CJK font shows: boxes). Chinese drawn as Chinese
# differs from the boxes in tens of thousands of pixels; boxes against boxes
# in none.
# The box case keeps the system's font settings (hinting, antialiasing) and
# hides every face for Chinese, Japanese or Korean, so that only the Chinese
# text can differ.
cat >"$root/tmp/boxes.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="lang"><string>zh-cn</string></patelt></pattern>
      <pattern><patelt name="lang"><string>zh-tw</string></patelt></pattern>
      <pattern><patelt name="lang"><string>ja</string></patelt></pattern>
      <pattern><patelt name="lang"><string>ko</string></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
EOF
screen() {  # name [VAR=value ...]: the window's screen as $work/name.png
  local name=$1 display=:$((70 + RANDOM % 20)) fb="/tmp/fb-$1" home="/tmp/home-$1"
  shift
  mkdir -p "$root$fb" "$root$home"
  chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 \
    Xvfb "$display" -screen 0 1280x1024x24 -fbdir "$fb" -nolisten tcp -noreset >"$work/xvfb-$name.log" 2>&1 &
  pids+=($!)
  local xvfb=$!
  for _ in $(seq 50); do [ -e "$root$fb/Xvfb_screen0" ] && break; sleep 0.2; done
  chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 DISPLAY="$display" "$@" \
    velmora >"$work/velmora-$name.log" 2>&1 &
  pids+=($!)
  local program=$!
  # Painted when the screen holds more than a few colours; a moment more for
  # the last widgets.
  local colours=0
  for _ in $(seq 60); do
    kill -0 "$program" 2>/dev/null || { cat "$work/velmora-$name.log" >&2; fail "velmora ended at start in the root ($name)"; }
    colours=$(convert "xwd:$root$fb/Xvfb_screen0" -format %k info: 2>/dev/null || echo 0)
    [ "$colours" -gt 20 ] && break
    sleep 0.5
  done
  [ "$colours" -gt 20 ] || fail "the window did not appear under Xvfb in the root ($name)"
  sleep 3
  convert "xwd:$root$fb/Xvfb_screen0" "$work/$name.png"
  kill "$program" "$xvfb" 2>/dev/null || true
  wait "$program" "$xvfb" 2>/dev/null || true
}
screen installed
screen boxes FONTCONFIG_FILE=/tmp/boxes.conf
differing=$(compare -metric AE "$work/installed.png" "$work/boxes.png" null: 2>&1 >/dev/null | cut -d' ' -f1 || true)
# Both screens are kept for a reader: build/package-check/.
mkdir -p "$build/package-check"
cp "$work/installed.png" "$work/boxes.png" "$build/package-check/"
if ! [ "${differing%.*}" -ge 2000 ] 2>/dev/null; then
  fault "the installed window draws Chinese as boxes ($differing pixels differ from the box case; screens in $build/package-check/)"
fi
# The favourites need Qt's SQLite driver: the plugin must be installed and
# every library it needs must resolve in the root.
if [ -z "$sqlite_driver" ]; then
  fault "Qt's SQLite driver is not installed in the root (the favourites would be off)"
else
  missing_libraries=$(in_root ldd "$sqlite_driver" | grep 'not found' || true)
  [ -z "$missing_libraries" ] || fault "Qt's SQLite driver cannot load in the root: $missing_libraries"
fi
[ "$faults" -eq 0 ] || fail "$faults fault(s) in the minimal root"
say "$(basename "$deb") ok: reproducible, hardened, installed into a minimal Debian 12 root; Chinese drawn ($differing pixels differ from the box case), SQLite driver loads"
