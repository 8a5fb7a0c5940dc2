#!/usr/bin/env python3
"""Reads and checks tools/sound/everyday_patterns.txt, the English sense
words by which tools/sound/make_sound_words.py finds the plain words of
every day (food, the home, getting about, work and school, the body) that a
name is comically heard as.

    python3 tools/sound/check_everyday_patterns.py

Each line: pattern, tab, kind (thing or act), tab, domain, tab, reason. The
pattern compiles as a Python regular expression and matches no empty text;
the domain is one the table has a reason for; the reason is ours, Chinese,
at most 20 characters. DOMAIN_OF below, which the generator uses, must sort
the senses of SELF_TEST as written beside them, so a pattern too wide (one
that takes "to mirror" for a mirror) or one that no longer parses stops
the check.

Only the standard library and files in the tree are used, so CI can run it.
"""
import pathlib
import re
import sys

PATTERNS = pathlib.Path(__file__).resolve().parent / "everyday_patterns.txt"
KINDS = ("thing", "act")
# The reason the sound-alike table gives a word of each domain (ours); the
# program puts "听起来像日常词“…”" before it.
DOMAIN_REASONS = {
    "food": "吃喝的日常用词，放在名字里有点滑稽",
    "household": "家里日常物件或起居的说法，放在名字里有点滑稽",
    "transport": "出行交通的日常用词，放在名字里有点滑稽",
    "office": "上班上学的日常用词，放在名字里有点滑稽",
    "body": "身体部位的说法，放在名字里有点滑稽",
}
HAN = re.compile(r"^[\u3400-\u9fff\uff0c\u3001]+$")
LABEL = re.compile(r"^(\([^)]*\) )*")
ARTICLE = re.compile(r"^(an? |the |one's )")

# (first sense, jieba part of speech, domain it must take; None: none).
SELF_TEST = [
    ("apartment; flat", "n", "household"),
    ("apartment building; block of flats", "n", "household"),
    ("refrigerator; fridge", "n", "household"),
    ("to sleep; to go to bed", "v", "household"),
    ("fried rice", "n", "food"),
    ("to eat a meal", "v", None),  # more than the act itself: written "eat" alone only
    ("to eat", "v", "food"),
    ("unobstructed; unimpeded; free-flowing", "a", "transport"),
    ("to welcome new students", "v", "office"),
    ("meeting; conference", "n", "office"),
    ("nose", "n", "body"),
    ("(coll.) belly", "n", "body"),
    ("to mirror; to reflect", "v", None),
    ("cabinet (government)", "n", None),
    ("basin (geography)", "n", None),
    ("to lift up", "v", None),
    ("staff; personnel", "n", None),
    ("road to success", "n", None),  # the head is longer than a plain thing
    ("apartment", "v", None),  # a noun sense of a word jieba calls a verb
]


def read_patterns(path=PATTERNS):
    """Rows (compiled pattern, kind, domain, reason); exits on a bad line."""
    rows = []
    problems = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 4:
            problems.append(f"line {number}: pattern, kind, domain and reason expected")
            continue
        pattern, kind, domain, reason = fields
        try:
            compiled = re.compile(rf"(?:{pattern})", re.I)
        except re.error as error:
            problems.append(f"line {number}: {error}")
            continue
        if compiled.fullmatch(""):
            problems.append(f"line {number}: the pattern matches empty text")
        if kind not in KINDS:
            problems.append(f"line {number}: kind {kind} is not one of {', '.join(KINDS)}")
        if domain not in DOMAIN_REASONS:
            problems.append(f"line {number}: domain {domain} has no reason")
        if not HAN.match(reason) or len(reason) > 20:
            problems.append(f"line {number}: the reason is our Chinese, at most 20 characters")
        rows.append((compiled, kind, domain, reason))
    if problems:
        for problem in problems:
            print(f"{path.name}: {problem}", file=sys.stderr)
        sys.exit(1)
    return rows


def domain_of(rows, first_sense, part_of_speech):
    """The domain of a word by its first sense and jieba's part of speech,
    or None. The sense's head (before the first ";", "," or "(") must be the
    thing or act itself: a pattern matches it whole, so "to eat" is food and
    "to eat one's words" is not."""
    head = first_sense[LABEL.match(first_sense).end():]
    head = re.split(r"[;,(]", head)[0].strip()
    verbal = head.startswith("to ")
    head = head[3:] if verbal else ARTICLE.sub("", head)
    for pattern, kind, domain, _reason in rows:
        if kind == "thing" and (verbal or part_of_speech not in ("n", "nz")):
            continue
        if kind == "act" and not ((verbal and part_of_speech in ("v", "vn")) or
                                  (not verbal and part_of_speech == "a")):
            continue
        if pattern.fullmatch(head):
            return domain
    return None


def main():
    rows = read_patterns()
    problems = []
    for sense, part, want in SELF_TEST:
        got = domain_of(rows, sense, part)
        if got != want:
            problems.append(f"self-test: '{sense}' ({part}) takes {got}, not {want}")
    for problem in problems:
        print(f"{PATTERNS.name}: {problem}", file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"{PATTERNS.name}: {len(rows)} patterns in {len({row[2] for row in rows})} domains")


if __name__ == "__main__":
    main()
