#!/usr/bin/env python3
"""Writes the stroke, report-stroke and pinyin data files of knowledge/data/.

Usage: python3 tools/strokes/generate.py [--check]
  --check  only print the figures (entry counts, cross-check agreement).

Needs Debian's unicode-data and opencc/libopencc-data (see
scripts/setup-generators.sh) and the shared data folder beside the
repository. Running it again gives the same bytes.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import sources  # noqa: E402
import pinyin_table  # noqa: E402
import report_lists  # noqa: E402
import stroke_table  # noqa: E402
from stroke_rule import StrokeRule  # noqa: E402

GENERATOR = "tools/strokes/generate.py"
DATA_DIR = os.path.join(sources.REPO_ROOT, "knowledge", "data")


def main(argv):
    check_only = "--check" in argv
    unihan = sources.read_unihan()
    radicals = sources.read_radicals()
    opencc = sources.read_opencc_characters()
    given = sources.read_given_name_counts()

    entries = stroke_table.build(unihan, radicals, opencc, given)
    compared, agreed = stroke_table.crosscheck(entries, opencc, sources.read_kangxi_crosscheck())
    print(f"stroke table: {len(entries)} entries, {len({c for c, _ in entries})} characters; "
          f"kangxi-strokecount agrees on {agreed} of {compared} traditional forms "
          f"({100.0 * agreed / compared:.1f}%)")

    rule = StrokeRule(unihan, radicals)
    lists = report_lists.build(unihan, rule, opencc, given)
    value = {}
    for n in report_lists.LIST_COUNTS:
        for ch in lists[n]:
            value[ch] = n
    several = sum(1 for ch in value if sum(ch in lists[n] for n in lists) > 1)
    grid = {}
    for ch, count in entries:
        grid.setdefault(ch, count)
    both = [ch for ch in value if ch in grid]
    differ = sum(1 for ch in both if value[ch] != grid[ch])
    print(f"report lists: {len(value)} characters, {several} in lists of different counts; "
          f"{len(both)} shared with the stroke table, {differ} of them with another count")
    print("  distinct per list: " +
          ", ".join(f"{n}:{len(set(lists[n]))}" for n in report_lists.LIST_COUNTS))

    rows = pinyin_table.build(unihan, rule)
    further = [r for r in rows if len(r[1]) > 1]
    print(f"pinyin/general stroke keys: {len(rows)} "
          f"({sum(1 for r in rows if len(r[0]) == 1 and sources.gb2312_level(r[0]))} in GB2312); "
          f"{len(further)} entries with further readings "
          f"({sum(len(r[1]) - 1 for r in further)} in all)")

    if check_only:
        return 0
    os.makedirs(DATA_DIR, exist_ok=True)
    sources.write_table(
        os.path.join(DATA_DIR, "strokes.txt"), GENERATOR,
        "Name-numerology stroke counts: character, blank, count (first entry wins).",
        (f"{ch} {count}" for ch, count in entries))
    sources.write_table(
        os.path.join(DATA_DIR, "report_stroke_lists.txt"), GENERATOR,
        "Report stroke lists, ascending: count, blank, the characters of its list.",
        (f"{n} {''.join(lists[n])}" for n in report_lists.LIST_COUNTS))
    sources.write_table(
        os.path.join(DATA_DIR, "general_strokes.txt"), GENERATOR,
        "Plain stroke counts (kTotalStrokes): key, tab, count.",
        (f"{key}\t{strokes}" for key, _, strokes in rows))
    sources.write_table(
        os.path.join(DATA_DIR, "pinyin.txt"), GENERATOR,
        "Pinyin readings, first one used: key, tab, readings separated by commas.",
        (f"{key}\t{','.join(readings)}" for key, readings, _ in rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
