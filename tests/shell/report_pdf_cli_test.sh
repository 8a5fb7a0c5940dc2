#!/usr/bin/env bash
# velmora-cli evaluate --pdf, read back with poppler: the PDF's text layer is
# the report's own text (a reader finds and copies it), its fonts are
# embedded, and a file that cannot be written is refused without a trace.
set -euo pipefail
cli="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" evaluate --surname 林 --given 小明 --birth 2015-01-01 --hour 8 --pdf "$dir/林小明.pdf" 2>"$dir/err"
[[ -s "$dir/林小明.pdf" ]] || fail "no PDF written"
[[ ! -s "$dir/err" ]] || fail "noise on stderr: $(cat "$dir/err")"
[[ ! -e "$dir/林小明.pdf.part" ]] || fail "the partial file was left behind"
text="$(pdftotext -enc UTF-8 "$dir/林小明.pdf" -)"
for wanted in "名字总分（仅供参考）：" "农历日期：2014年11月11日" "属相：马" "四柱：甲午年" "姓名：林小明" "名字解读"; do
  grep -qF "$wanted" <<<"$text" || fail "the text layer lacks \"$wanted\""
done
# A face that shares one glyph between 日 and the radical ⽇ makes readers
# copy the radicals (U+2E80..U+2FDF) instead of the characters.
if grep -qP '[\x{2E80}-\x{2FDF}]' <<<"$text"; then
  fail "radicals in the text layer: $(grep -oP '[\x{2E80}-\x{2FDF}]' <<<"$text" | sort -u | tr -d '\n')"
fi
fonts="$(pdffonts "$dir/林小明.pdf" | tail -n +3)"
[[ -n "$fonts" ]] || fail "no fonts in the PDF"
awk '{ if ($(NF-4) != "yes") bad = bad $1 " " } END { if (bad != "") { print "not embedded: " bad; exit 1 } }' \
  <<<"$fonts" || fail "a font is not embedded"

# A folder that does not exist: refused (bad input), nothing written, and an
# earlier file of the name left as it was.
if "$cli" evaluate --surname 林 --given 小明 --birth 2015-01-01 --pdf "$dir/missing/x.pdf" 2>"$dir/err"; then
  fail "writing into a missing folder succeeded"
fi
grep -q "PDF" "$dir/err" || fail "no reason given: $(cat "$dir/err")"
[[ ! -e "$dir/missing" ]] || fail "the missing folder was made"
echo "old" >"$dir/old.pdf"
chmod a-w "$dir"
if [[ "$(id -u)" != 0 ]]; then
  if "$cli" evaluate --surname 林 --given 小明 --birth 2015-01-01 --pdf "$dir/old.pdf" 2>/dev/null; then
    fail "writing into a read-only folder succeeded"
  fi
  [[ "$(cat "$dir/old.pdf")" == old ]] || fail "the earlier file was changed"
fi
chmod u+w "$dir"
echo "ok"
