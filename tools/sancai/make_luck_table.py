#!/usr/bin/env python3
"""Builds the three-talent (三才) luck table from the 三才 page's own text.

The window's 三才 page (shell/resources/sancai.txt) already states the luck
of every one of the 125 element combinations at the end of its paragraph,
as in "……（大吉）". The finder ranks names by the same words, so the table
is taken from that text and the page and the ranking can never disagree.

Writes knowledge/data/three_talent_luck.txt: one combination a line,
"<天才人才地才 elements><TAB><luck word>", in the page's order.

Usage: python3 tools/sancai/make_luck_table.py [--page FILE] [--out FILE]
Fails when a combination is missing, repeated, or has a luck word outside
the known set. The output depends only on the page text.
"""

import argparse
import itertools
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ELEMENTS = "木火土金水"
LUCK_WORDS = ("大吉", "吉", "中吉", "吉多于凶", "半吉", "凶多于吉", "凶", "大凶")
HEADER = (
    "# Luck of the 125 three-talent element combinations: 天才 人才 地才 elements, tab, luck word.\n"
    "# Written by tools/sancai/make_luck_table.py from shell/resources/sancai.txt: generated, do not edit.\n"
)


def read_table(page):
    table = {}
    elements = None
    for lineno, line in enumerate(page.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if re.fullmatch(f"[{ELEMENTS}]{{3}}", line):
            if elements is not None:
                sys.exit(f"{page}:{lineno}: {elements} has no luck word before the next combination")
            elements = line
            continue
        match = re.search(r"（([^（）]+)）$", line)
        if elements is not None and match:
            word = match.group(1)
            if word not in LUCK_WORDS:
                sys.exit(f"{page}:{lineno}: unknown luck word {word}")
            if elements in table:
                sys.exit(f"{page}:{lineno}: {elements} appears twice")
            table[elements] = word
            elements = None
    expected = {"".join(p) for p in itertools.product(ELEMENTS, repeat=3)}
    missing = sorted(expected - set(table))
    if missing:
        sys.exit(f"{page}: combinations without a luck word: {' '.join(missing)}")
    return table


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", type=pathlib.Path, default=ROOT / "shell/resources/sancai.txt")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "knowledge/data/three_talent_luck.txt")
    args = parser.parse_args()
    table = read_table(args.page)
    body = "".join(f"{elements}\t{word}\n" for elements, word in table.items())
    args.out.write_text(HEADER + body, encoding="utf-8")
    print(f"{args.out}: {len(table)} combinations")


if __name__ == "__main__":
    main()
