#!/usr/bin/env python3
"""Writes finder/data/name_characters.txt: for each character of the two
libraries that the ChineseNames figures hold, how much it is used in names
given now, for boys and for girls, and how people rate it in a name.

    python3 tools/finder/name_characters.py <chinesenames-givenname.csv> [output]

The figures (Bao 2023, GPL-3 / CC BY-NC-SA; see docs/insights.md) give, per
character, the people bearing it by sex over 1930-2008, the people by period
for both sexes, and the mean of raters' judgement of the character in a name
(name.valence, 1 to 5). The knowledge table of popularity takes the larger of
the all-period and the recent share, which keeps characters of the parents'
and grandparents' generations (存, 如, 德) "common"; the finder asks what
parents choose now, so this table uses the 2000-2008 share alone (split by
the character's sex ratio), as a level: floor(2 * log10(ppm)), 0..9. The
rating becomes a grade, A (4.0 and up) to E (below 3.2). The trend compares
the share among names of 2000-2008 with the mean share of 1960-1989 (the
parents' and grandparents' names): u at least four times as large (rising), d
at most half (falling), D at most a quarter (a mark of an older generation),
= between. The lean is the share of men among the character's bearers in
tenths (0: under 10%, 9: 90% and more), each sex counted as a share of its own
total. Only levels, grades and tenths are written; no count or rating can be
recovered from them. The CSV
is checked against its pin in tools/pinned_inputs.tsv.
"""
import csv
import math
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from pinned_inputs import verify  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
GRADES = [(4.0, "A"), (3.7, "B"), (3.4, "C"), (3.2, "D"), (0.0, "E")]
OLDER = ("ppm.1960_1969", "ppm.1970_1979", "ppm.1980_1989")


def level(ppm):
    if ppm < 1:
        return 0
    return max(0, min(9, math.floor(2 * math.log10(ppm))))


def grade(text):
    try:
        value = float(text)
    except ValueError:
        return "-"
    return next(g for floor, g in GRADES if value >= floor)


def trend(row):
    try:
        older = sum(float(row[k]) for k in OLDER) / len(OLDER)
        recent = float(row["ppm.2000_2008"])
    except ValueError:
        return "="
    if older <= 0:
        return "u" if recent > 0 else "="
    ratio = recent / older
    return "u" if ratio >= 4 else "D" if ratio <= 0.25 else "d" if ratio <= 0.5 else "="


def library_characters():
    chars = set()
    for name in ("male.txt", "female.txt"):
        for line in (ROOT / "generation" / "data" / name).read_text(encoding="utf-8").splitlines():
            line = line.strip()
            if line and not line.startswith("#"):
                chars.add(line)
    return chars


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[2]) if len(sys.argv) == 3 else ROOT / "finder" / "data" / "name_characters.txt"
    with open(verify("popularity", sys.argv[1]), encoding="utf-8-sig", newline="") as f:
        rows = [r for r in csv.DictReader(f) if len(r["character"]) == 1]
    recent = {}
    for r in rows:
        both = int(r["n.male"]) + int(r["n.female"])
        share = int(r["n.male"]) / both if both else 0.5
        recent[r["character"]] = (int(r["n.2000_2008"]) * share, int(r["n.2000_2008"]) * (1 - share))
    male_total = sum(m for m, _ in recent.values())
    female_total = sum(w for _, w in recent.values())
    men = sum(int(r["n.male"]) for r in rows)
    women = sum(int(r["n.female"]) for r in rows)

    def lean(r):
        m = int(r["n.male"]) / men
        w = int(r["n.female"]) / women
        return "-" if m + w == 0 else str(min(9, int(10 * m / (m + w))))
    wanted = library_characters()
    lines = []
    for r in sorted(rows, key=lambda r: r["character"].encode("gbk", "replace")):
        ch = r["character"]
        if ch not in wanted:
            continue
        male, female = recent[ch]
        lines.append(f"{ch}\t{level(male / male_total * 1e6)}\t{level(female / female_total * 1e6)}\t"
                     f"{grade(r['name.valence'])}\t{trend(r)}\t{lean(r)}\n")
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Name characters now: character, level among boys' and girls' name characters of 2000-2008,\n")
        f.write("# grade of raters' judgement of the character in a name (A best .. E, - none),\n")
        f.write("# trend against 1960-1989 (u rising, = steady, d falling, D falling far), share of men in tenths.\n")
        f.write("# Level = floor(2*log10(ppm)), 0..9. Written by tools/finder/name_characters.py from the\n")
        f.write("# ChineseNames figures (docs/finder.md); generated, do not edit.\n")
        f.writelines(lines)
    print(f"{len(lines)} of {len(wanted)} library characters", file=sys.stderr)


if __name__ == "__main__":
    main()
