#!/usr/bin/env python3
"""Checks the hand lists of unfit verse: every line of unfit_poems.txt is a
marker and why, every line of unfit_vocabulary.txt a kind, a word and why,
no entry twice. Exits non-zero with the line at fault.

    python3 tools/poetry/check_unfit.py
"""
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
HANZI = re.compile(r"^[\u4e00-\u9fff]+$")


def check(path, fields):
    errors = []
    seen = set()
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != fields or not all(p.strip() == p and p for p in parts):
            errors.append(f"{path.name}:{number}: expected {fields} tab-separated fields")
            continue
        key = tuple(parts[:-1])
        if not all(HANZI.match(p) for p in key):
            errors.append(f"{path.name}:{number}: entry must be Chinese characters")
        if key in seen:
            errors.append(f"{path.name}:{number}: {''.join(key)} twice")
        seen.add(key)
    return errors


def main():
    errors = check(HERE / "unfit_poems.txt", 2) + check(HERE / "unfit_vocabulary.txt", 3)
    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
