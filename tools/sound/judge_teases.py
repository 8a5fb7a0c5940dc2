#!/usr/bin/env python3
"""How the graded sound-alike check fares on a list of judged names
(tools/sound/*_names*.tsv: kind, family, given, heard as).

    python3 tools/sound/judge_teases.py [--cli build/bin/velmora-cli] FILE...

For every name it prints the strongest hit, its level and strength, then the
counts: teases whose strongest hit is a tease (the name leaves every list)
and good names carrying more than a note.
"""
import argparse
import json
import pathlib
import subprocess
import sys


def rows(path):
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            fields = line.split("\t")
            yield fields[0], fields[1], fields[2], fields[3] if len(fields) > 3 else ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", default="build/bin/velmora-cli")
    parser.add_argument("--quiet", action="store_true", help="counts only")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    for path in args.files:
        names = list(rows(path))
        batch = "".join(f"{family}\t{given}\t2024-03-01\t8\n" for _k, family, given, _w in names)
        out = subprocess.run([args.cli, "evaluate", "--batch"], input=batch, capture_output=True, text=True,
                             check=True).stdout.splitlines()
        teases = goods = teased = flagged = 0
        for (kind, family, given, heard), line in zip(names, out):
            hits = json.loads(line)["insights"]["homophones"]
            top = hits[0] if hits else {"sounds_like": "-", "level": "none", "strength": 0, "category": "-"}
            if kind == "tease":
                teases += 1
                teased += top["level"] == "tease"
            else:
                goods += 1
                flagged += top["level"] not in ("none", "note")
            if not args.quiet:
                print(f"{kind}\t{family}{given}\t{heard or '-'}\t{top['sounds_like']}\t{top['category']}\t"
                      f"{top['level']}\t{top['strength']}")
        print(f"{path}: teases flagged as tease {teased}/{teases}; good names above a note {flagged}/{goods}")


if __name__ == "__main__":
    sys.exit(main())
