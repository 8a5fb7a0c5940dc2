#!/usr/bin/env bash
# Each bad word file must stop velmora_embed_gbk --words with status 1, a
# message naming the fault at file:line, and no header written.
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # <file text (printf format)> <expected message part>
  printf "$1" > "$work/words.txt"
  rm -f "$work/out.h"
  local status=0 message
  message=$("$tool" --words "$work/words.txt" "$work/out.h" 2>&1) || status=$?
  if [ "$status" -ne 1 ] || [[ "$message" != *"$2"* ]] || [ -e "$work/out.h" ]; then
    echo "FAIL: $(printf '%q' "$1"): status $status, message: $message" >&2
    failures=$((failures + 1))
  fi
}
check 'kA "x"\nkA "y"\n' 'words.txt:2: '"'"'kA'"'"' is given twice'
check 'k-b "x"\n' 'words.txt:1: '"'"'k-b'"'"' is not a C++ name'
check '# note\n9k "x"\n' 'words.txt:2: '"'"'9k'"'"' is not a C++ name'
check 'kA x\n' 'words.txt:1: the text must stand in double quotes'
check 'kA\n' 'words.txt:1: a name without a text'
check 'kA "x\n' 'words.txt:1: the text has no closing quote'
check 'kA "x\\q"\n' 'words.txt:1: unknown escape'
check 'kA "x" y\n' 'words.txt:1: characters after the closing quote'
check 'kA "\xf0\x9f\x98\x80"\n' 'words.txt:1: text has no GBK encoding'
check 'kA "x"\r\n' 'words.txt:1: CR LF line end'
check '# only notes\n\n' 'words.txt: no words'
[ "$failures" -eq 0 ] && echo "every bad word file refused"
