#!/usr/bin/env python3
"""Writes knowledge/data/radicals.txt: the Kangxi radical of every character
the program can hold in GBK, from Unihan's kRSUnicode (Debian unicode-data,
pinned in tools/pinned_inputs.tsv).

kRSUnicode gives "radical.residual-strokes"; a simplified radical form is
marked with an apostrophe (讠 is 149'). Parents say 言字旁 and 讠 alike, so the
table keeps the radical number only and the forms are told apart in
knowledge/data/radical_forms.txt. The first value wins where Unihan gives two.

    python3 tools/radicals/generate.py [--check]
"""

import bz2
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from pinned_inputs import verify  # noqa: E402

UNICODE_DIR = os.environ.get("VELMORA_UNICODE_DIR", "/usr/share/unicode")
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "knowledge", "data", "radicals.txt")

HEADER = """# Kangxi radical number (1-214) of each character with a GBK form, from
# Unihan 15.0 kRSUnicode (Unicode licence; see the README's data table).
# Written by tools/radicals/generate.py: generated, do not edit.
"""


def read_radicals():
    path = verify("radicals", os.path.join(UNICODE_DIR, "Unihan_IRGSources.txt.bz2"))
    table = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if not line.startswith("U+"):
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field != "kRSUnicode":
                continue
            first = value.split()[0]
            radical = first.split(".")[0].rstrip("'")
            table[chr(int(code[2:], 16))] = int(radical)
    return table


def render():
    rows = []
    for ch, radical in read_radicals().items():
        try:
            code = ch.encode("gbk")
        except UnicodeEncodeError:
            continue
        if len(code) != 2:
            continue
        rows.append((code, ch, radical))
    rows.sort()
    return HEADER + "".join(f"{ch}\t{radical}\n" for _, ch, radical in rows)


def main(argv):
    text = render()
    if "--check" in argv:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                sys.exit(f"{OUT} differs from what the generator writes")
        return
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv[1:])
