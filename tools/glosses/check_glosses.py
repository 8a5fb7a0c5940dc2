#!/usr/bin/env python3
"""Checks knowledge/data/glosses.txt, the 寓意 we write for name characters.

    python3 tools/glosses/check_glosses.py [--no-coverage]

Every line is "<one character><TAB><gloss>"; a gloss is 1 to 20 characters,
Chinese text without ASCII letters or digits, all of it in GBK; no character
and no gloss text appears twice; and every character of both character
libraries (generation/data/male.txt, female.txt) has a gloss. Prints each
fault with its line number and exits 1 when there is any.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
MAX_LENGTH = 20


def library(name):
    text = (ROOT / "generation" / "data" / f"{name}.txt").read_text(encoding="utf-8")
    return [l.strip() for l in text.splitlines() if l.strip() and not l.startswith("#")]


def avoided_idioms(faults):
    """Returns {idiom: reason} from the tab-separated list."""
    path = ROOT / "tools" / "glosses" / "avoided_idioms.txt"
    idioms = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        idiom, sep, reason = line.partition("\t")
        if not sep or not idiom or not reason.strip():
            faults.append(f"{path.relative_to(ROOT)}:{number}: expected an idiom, a tab and a reason")
            continue
        idioms[idiom] = reason.strip()
    return idioms


TWO_FOURS = re.compile(r"^[^，]{4}，[^，]{4}$")


def main():
    path = ROOT / "knowledge" / "data" / "glosses.txt"
    faults = []
    idioms = avoided_idioms(faults)
    two_fours = 0
    glossed = {}
    texts = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("#"):
            continue
        where = f"{path.relative_to(ROOT)}:{number}"
        parts = line.split("\t")
        if len(parts) != 2 or len(parts[0]) != 1:
            faults.append(f"{where}: expected '<character><TAB><gloss>': {line!r}")
            continue
        character, gloss = parts
        try:
            line.encode("gbk")
        except UnicodeEncodeError:
            faults.append(f"{where}: not in GBK: {line}")
        if not gloss or len(gloss) > MAX_LENGTH:
            faults.append(f"{where}: gloss of {character} has {len(gloss)} characters (1 to {MAX_LENGTH})")
        if re.search(r"[A-Za-z0-9\s]", gloss):
            faults.append(f"{where}: gloss of {character} has ASCII letters, digits or blanks")
        for idiom, reason in idioms.items():
            if idiom in gloss:
                faults.append(f"{where}: gloss of {character} uses {idiom!r} ({reason})")
        two_fours += bool(TWO_FOURS.match(gloss))
        if character in glossed:
            faults.append(f"{where}: {character} already glossed on line {glossed[character]}")
        glossed.setdefault(character, number)
        if gloss in texts:
            faults.append(f"{where}: same gloss as line {texts[gloss]}: {gloss}")
        texts.setdefault(gloss, number)
    if "--no-coverage" not in sys.argv[1:]:
        for name in ("male", "female"):
            missing = [c for c in library(name) if c not in glossed]
            if missing:
                faults.append(f"{name} library: {len(missing)} characters without a gloss: {''.join(missing)}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    covered = "" if "--no-coverage" in sys.argv[1:] else ", both libraries covered"
    print(f"glosses: {len(glossed)} characters{covered}; {two_fours} in the shape 四字，四字")
    return 0


if __name__ == "__main__":
    sys.exit(main())
