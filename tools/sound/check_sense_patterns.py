#!/usr/bin/env python3
"""Reads and checks tools/sound/sense_patterns.txt, the English sense words
by which tools/sound/make_sound_words.py sorts dictionary words into the
categories of the sound-alike table.

    python3 tools/sound/check_sense_patterns.py

Each line: pattern, tab, category, tab, reason. The pattern compiles as a
Python regular expression, matches no empty text and is listed once for its category (a slur's
pattern stands under illness too, for the plain word); a
pattern in brackets is a usage label of the dictionary. The category is one
the table knows; the reason is ours, Chinese, at most 20 characters. The
patterns of each category must also find the words written beside them in
SELF_TEST below and leave the ordinary senses there alone, so that a pattern
too wide or one that no longer parses as meant stops the check.

Only the standard library and files in the tree are used, so CI can run it.
"""
import pathlib
import re
import sys

PATTERNS = pathlib.Path(__file__).resolve().parent / "sense_patterns.txt"
# Strongest first: a word takes the first category one of its senses fits.
CATEGORIES = ("intimate", "body", "slur", "insult", "death", "illness", "unlucky")
# The category of the sound-alike table each stands for.
TABLE_CATEGORY = {"intimate": "body", "slur": "insult"}
HAN = re.compile(r"^[\u3400-\u9fff\uff0c\u3001]+$")

# Senses (written for this check, in the dictionary's manner) and the
# category each must take; None: no category at all.
SELF_TEST = [
    ("(literary) penis", "intimate"),
    ("(coll.) vagina", "intimate"),
    ("testicles", "intimate"),
    ("scrotum", "intimate"),
    ("to be impotent", "intimate"),
    ("to have an erection", "intimate"),
    ("to ejaculate", "intimate"),
    ("to have an orgasm", "intimate"),
    ("to masturbate", "intimate"),
    ("excrement; feces", "intimate"),
    ("to urinate", "intimate"),
    ("urine", "intimate"),
    ("anus", "intimate"),
    ("menstruation; period", "intimate"),
    ("(slang) condom", "intimate"),
    ("to have sex", "intimate"),
    ("urinary tract", "body"),
    ("brothel", "body"),
    ("lustful", "body"),
    ("lustrous jade", None),
    ("lame person; cripple", "slur"),
    ("hunchback", "slur"),
    ("blind person", "slur"),
    ("fool (derogatory)", "insult"),
    ("so-called (derog.)", None),  # the short label also marks set phrases that wound nobody
    ("idiot", "insult"),
    ("to die young", "death"),
    ("leprosy", "illness"),
    ("to go bankrupt", "unlucky"),
    ("analysis; to analyze", None),
    ("to erect a monument", None),
    ("assessment", None),
    ("peerless; unrivalled", None),
    ("shuttle; shuttlecock", None),
    ("dicker; to haggle", None),
    ("to testify", None),
    ("pubescent", None),
    ("urbane; refined", None),
    ("social intercourse", None),
    ("seminal work", None),
    ("to cough up phlegm", None),
]


def compile_pattern(pattern):
    """The regular expression of one line: a word, or a bracketed usage label."""
    if pattern.startswith("(") and pattern.endswith(")") and "|" not in pattern:
        return re.compile(r"\(" + pattern[1:-1] + r"\)")
    return re.compile(r"\b(?:" + pattern + r")\b")


def read_patterns(path=PATTERNS):
    """[(category, compiled, pattern, reason)] in file order; stops on a bad line."""
    faults = []
    rows = []
    seen = set()
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        where = f"{path.name}:{number}"
        fields = line.split("\t")
        if len(fields) != 3:
            faults.append(f"{where}: want pattern<TAB>category<TAB>reason: {line!r}")
            continue
        pattern, category, reason = fields
        if category not in CATEGORIES:
            faults.append(f"{where}: unknown category {category!r}")
        if not reason or len(reason) > 20 or not HAN.match(reason):
            faults.append(f"{where}: the reason must be Chinese, 1-20 characters: {reason!r}")
        if (pattern, category) in seen:
            faults.append(f"{where}: {pattern!r} listed twice for {category}")
        seen.add((pattern, category))
        try:
            compiled = compile_pattern(pattern)
        except re.error as error:
            faults.append(f"{where}: {pattern!r} does not compile: {error}")
            continue
        if compiled.search("") or compiled.search(" "):
            faults.append(f"{where}: {pattern!r} matches empty text")
        rows.append((category, compiled, pattern, reason))
    if faults:
        raise SystemExit("\n".join(faults))
    return rows


def category_of(sense, rows):
    """The strongest category one of the patterns finds in a sense, or None."""
    found = {category for category, compiled, _p, _r in rows if compiled.search(sense)}
    return next((c for c in CATEGORIES if c in found), None)


def main():
    rows = read_patterns()
    faults = []
    for category in CATEGORIES:
        if not any(row[0] == category for row in rows):
            faults.append(f"no pattern for {category}")
    for sense, want in SELF_TEST:
        got = category_of(sense, rows)
        if got != want:
            faults.append(f"{sense!r}: category {got}, want {want}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if not faults:
        print(f"{PATTERNS.name}: {len(rows)} patterns")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
