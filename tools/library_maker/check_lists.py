#!/usr/bin/env python3
"""Checks the exclusion files and the two character lists against each other.

    python3 tools/library_maker/check_lists.py [<given-name figures CSV>]

Always: every exclusion line is well formed (字<TAB>男女|男|女<TAB>理由), no
character is excluded twice for a sex, and neither list holds a character
excluded for its sex or a character twice; every addition is a scorable
GB2312 hanzi, excluded nowhere for its sex and in its sex's list. Given the figures (argument or
VELMORA_GIVEN_NAME_FIGURES), the lists must also be exactly what
choose_characters.py makes from them, which holds the lean bound and the
other criteria too.
"""
import os
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import choose_characters  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]


def read_list(path):
    return [line for line in path.read_text(encoding="utf-8").splitlines() if line and not line.startswith("#")]


def main():
    faults = []
    excluded = choose_characters.read_exclusions()
    added = choose_characters.read_additions()
    known = choose_characters.known_characters(ROOT / "knowledge/data")
    for sex in ("male", "female"):
        characters = read_list(ROOT / "generation/data" / f"{sex}.txt")
        for character, (category, _) in added[sex].items():
            fault = choose_characters.addition_faults(character, sex, known, excluded)
            if fault:
                faults.append(f"additions/{category}.txt: {character} for {sex}: {fault}")
            elif character not in characters:
                faults.append(f"{sex}.txt: lacks the addition {character}; rerun choose_characters.py")
        if len(set(characters)) != len(characters):
            faults.append(f"{sex}.txt: a character listed twice")
        for character in characters:
            if character in excluded[sex]:
                category, reason = excluded[sex][character]
                faults.append(f"{sex}.txt: {character} is excluded ({category}: {reason})")
    figures = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("VELMORA_GIVEN_NAME_FIGURES")
    if figures:
        with tempfile.TemporaryDirectory() as out:
            sys.argv = ["choose_characters.py", figures, str(ROOT / "knowledge/data"), out]
            choose_characters.main()
            for sex in ("male", "female"):
                made = (pathlib.Path(out) / f"{sex}.txt").read_bytes()
                if made != (ROOT / "generation/data" / f"{sex}.txt").read_bytes():
                    faults.append(f"{sex}.txt differs from what choose_characters.py makes; rerun it")
    for fault in faults:
        print(fault, file=sys.stderr)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
