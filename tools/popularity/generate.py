#!/usr/bin/env python3
"""Writes knowledge/data/popularity.txt: for each given-name character of the
ChineseNames figures, a popularity level for men and for women.

    python3 tools/popularity/generate.py <chinesenames-givenname.csv> [output]

The figures (Bao 2023, GPL-3 / CC BY-NC-SA; see docs/insights.md) count the
people bearing each character by sex over 1930-2008, and by period for both
sexes. The rate of a character for one sex is its share of all name
characters of that sex, in parts per million. A name chosen today should be
judged by today's names too, so the rate is the larger of the all-period
share and the 2000-2008 share (the period count split by the character's
sex ratio).

Only a level is written: floor(2 * log10(rate)), kept to 0..9, so each level
spans half a decade. The counts themselves are not in the project and cannot
be recovered from the levels. The CSV is checked against its pin in
tools/pinned_inputs.tsv.
"""
import csv
import math
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from pinned_inputs import verify  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]


def level(rate):
    if rate < 1:
        return 0
    return max(0, min(9, math.floor(2 * math.log10(rate))))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[2]) if len(sys.argv) == 3 else ROOT / "knowledge" / "data" / "popularity.txt"
    with open(verify("popularity", sys.argv[1]), encoding="utf-8-sig", newline="") as f:
        rows = [r for r in csv.DictReader(f) if len(r["character"]) == 1]
    male_total = sum(int(r["n.male"]) for r in rows)
    female_total = sum(int(r["n.female"]) for r in rows)
    recent = {}
    for r in rows:
        both = int(r["n.male"]) + int(r["n.female"])
        share = int(r["n.male"]) / both if both else 0.5
        recent[r["character"]] = (int(r["n.2000_2008"]) * share, int(r["n.2000_2008"]) * (1 - share))
    recent_male = sum(m for m, _ in recent.values())
    recent_female = sum(w for _, w in recent.values())
    lines = []
    for r in sorted(rows, key=lambda r: r["character"].encode("gbk", "replace")):
        ch = r["character"]
        try:
            ch.encode("gbk")
        except UnicodeEncodeError:
            continue
        male = max(int(r["n.male"]) / male_total, recent[ch][0] / recent_male) * 1e6
        female = max(int(r["n.female"]) / female_total, recent[ch][1] / recent_female) * 1e6
        lines.append(f"{ch}\t{level(male)}\t{level(female)}\n")
    with open(out, "w", encoding="utf-8") as f:
        f.write("# Given-name character popularity: character, level for men, level for women.\n")
        f.write("# Level = floor(2*log10(rate in ppm of that sex's name characters)), 0..9 (docs/insights.md).\n")
        f.write("# Written by tools/popularity/generate.py from the ChineseNames figures; generated, do not edit.\n")
        f.writelines(lines)
    print(f"{len(lines)} characters", file=sys.stderr)


if __name__ == "__main__":
    main()
