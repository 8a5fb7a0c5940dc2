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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import sources  # noqa: E402
import stroke_table  # noqa: E402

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

    if check_only:
        return 0
    os.makedirs(DATA_DIR, exist_ok=True)
    sources.write_table(
        os.path.join(DATA_DIR, "strokes.txt"), GENERATOR,
        "Name-numerology stroke counts: character, blank, count (first entry wins).",
        (f"{ch} {count}" for ch, count in entries))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
