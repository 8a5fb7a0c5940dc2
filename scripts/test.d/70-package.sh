#!/usr/bin/env bash
# Builds the Debian package from the build directory the test command has
# already built, checks it with the desktop validators and lintian, unpacks it
# into a temporary root and runs velmora-cli from there: the programs must
# find the libraries where the package puts them.
set -euo pipefail
cd "${VELMORA_ROOT:-$(dirname "$0")/../..}"
build=${VELMORA_BUILD_DIR:-build}
if [ ! -x "$build/bin/velmora-cli" ]; then
  echo "package check: $build/bin/velmora-cli was not built" >&2
  exit 1
fi

cmake --build "$build" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/velmora_${version}_amd64.deb"
if [ ! -f "$deb" ]; then
  echo "package check: $deb was not made" >&2
  exit 1
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

for file in usr/bin/velmora usr/bin/velmora-cli usr/share/velmora/zm.fne usr/share/velmora/zw.fne \
            usr/share/applications/org.velmora.Velmora.desktop \
            usr/share/icons/hicolor/scalable/apps/org.velmora.Velmora.svg \
            usr/share/metainfo/org.velmora.Velmora.metainfo.xml \
            usr/share/man/man1/velmora.1.gz usr/share/man/man1/velmora-cli.1.gz usr/share/doc/velmora/copyright; do
  if [ ! -e "$root/$file" ]; then
    echo "package check: /$file is missing from the package" >&2
    exit 1
  fi
done

desktop-file-validate "$root/usr/share/applications/org.velmora.Velmora.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.velmora.Velmora.metainfo.xml" >/dev/null
# Errors fail the check; warnings are printed for the reader.
if ! lintian --fail-on error "$deb"; then
  echo "package check: lintian reports errors" >&2
  exit 1
fi

# From the unpacked root, with no libraries beside the program: a seeded run
# must read them from usr/share/velmora and repeat the build tree's answer.
args=(generate --seed 5 --length 1 --json)
unpacked=$("$root/usr/bin/velmora-cli" "${args[@]}")
built=$("$build/bin/velmora-cli" "${args[@]}")
if [ "$unpacked" != "$built" ]; then
  echo "package check: the unpacked velmora-cli answers differently from the built one" >&2
  exit 1
fi
echo "package check: $(basename "$deb") ok"
