#!/usr/bin/env bash
# Rebuilds knowledge/data/family_readings.txt and given_readings.txt.
# pinyin-pro is fetched from the npm registry at a pinned version into a
# cache outside the tree; Unihan comes from Debian's unicode-data
# (scripts/setup-generators.sh). Every input is checked against
# tools/pinned_inputs.tsv before it is read. Running it again
# gives the same bytes.
#   bash tools/readings/generate.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
version=3.29.5
digest=00e9d2961bb0ba2d247ba5090c242ecbf3793473c9f66f0c69af7248dd4616b4
cache=${VELMORA_GEN_CACHE:-$HOME/.cache/velmora-gen}/readings
mkdir -p "$cache"
tarball="$cache/pinyin-pro-$version.tgz"
if [ ! -f "$tarball" ]; then
  (cd "$cache" && npm pack --silent "pinyin-pro@$version" >/dev/null)
fi
unicode=${VELMORA_UNICODE_DIR:-/usr/share/unicode}
for input in "$tarball" "$unicode/Unihan_Readings.txt.bz2" "$unicode/Unihan_Variants.txt.bz2"; do
  python3 -c 'import sys; sys.path.insert(0, "tools"); import pinned_inputs; pinned_inputs.verify("readings", sys.argv[1])' "$input"
done
if [ ! -f "$cache/node_modules/pinyin-pro/package.json" ] ||
   ! grep -q "\"version\": \"$version\"" "$cache/node_modules/pinyin-pro/package.json"; then
  (cd "$cache" && [ -f package.json ] || echo '{"private":true}' >"$cache/package.json"
   cd "$cache" && npm install --silent --no-save "$tarball")
fi
NODE_PATH="$cache/node_modules" PINYIN_PRO_DIGEST=$digest \
  node tools/readings/generate_readings.mjs "$cache/node_modules/pinyin-pro" knowledge/data
