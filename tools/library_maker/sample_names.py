#!/usr/bin/env python3
"""Prints a fixed sample of generated two-character names for reading by eye.

    python3 tools/library_maker/sample_names.py <velmora-cli> <男|女> [per-run]

Ten seeded runs (five family names, two seeds each, no seed used twice:
the draws depend on the seed alone), born 2024-03-15 at hour
10, threshold 0; the first names of each run, one full name a line. The same
command gives the same sample, so a reading before and after a change of the
lists compares like with like.
"""
import json
import subprocess
import sys

FAMILIES = ["王", "李", "张", "陈", "欧阳"]


def main():
    cli, sex = sys.argv[1], sys.argv[2]
    per_run = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    for index, family in enumerate(FAMILIES):
        for seed in (101 + 2 * index, 102 + 2 * index):
            out = subprocess.run(
                [cli, "generate", "--surname", family, "--sex", sex, "--length", "2",
                 "--birth", "2024-03-15", "--hour", "10", "--threshold", "0",
                 "--seed", str(seed), "--json"],
                check=True, capture_output=True, text=True).stdout
            for row in json.loads(out)["results"][:per_run]:
                # A row is an object with the full name, or in older builds "王某某[88分]".
                print(row["name"] if isinstance(row, dict) else row.split("[")[0])


if __name__ == "__main__":
    main()
