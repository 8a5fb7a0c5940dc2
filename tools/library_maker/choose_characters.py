#!/usr/bin/env python3
"""Writes the male and female character lists of the character libraries.

    python3 tools/library_maker/choose_characters.py <given-name figures CSV> <knowledge data dir> <output dir>

The figures are the national given-name character counts of the ChineseNames
package (Bao 2023; see docs/libraries.md): for each character the number of
men and women bearing it, a gender lean (men minus women over both, from -1
all women to +1 all men) and a rated valence. They are read where they lie at
generation time; no row or count of them is kept in the project.

A character joins a sex's list only when all of these hold:

- it is a GB2312 hanzi with a grid stroke count and an element in our own
  tables (knowledge/data), so every name drawn from the list can be scored;
- it is used in given names: borne by at least MIN_BEARERS people of that sex,
  and rated pleasant enough (valence at least MIN_VALENCE);
- its lean towards the other sex is at most MAX_OTHER_LEAN. At 0.3 the other
  sex bears at most 65% of it. In the figures the band from 0.25 to 0.3 holds
  characters parents give to either sex (景 锦 希 帆 逸 for girls, 云 雨 楠
  昕 暄 for boys), while just past 0.3 the plain markers of the other sex
  begin (俊 聪 琛 峥 擎 for girls, 珈 柠 映 for boys);
- it is in no exclusion file (tools/library_maker/exclusions/*.txt): our own
  reading of the characters, one a line with the sex it applies to and why.

An addition file (tools/library_maker/additions/*.txt, same line format) names
pleasant name characters that the figures' bars miss: borne by too few
people in 1930-2008, or rated below the valence bar. An
addition must still be a scorable GB2312 hanzi, in no exclusion file for its
sex and, where the figures know it, lean no more than MAX_OTHER_LEAN towards
the other sex; one that breaks a rule, or that the figures admit anyway, stops
the script instead of being dropped quietly. One addition file,
additions/either_sex.txt, names characters parents now give to either sex:
they may lean up to EITHER_SEX_LEAN towards the other sex when at least
RECENT_SHARE of their bearers were born 1990-2008, so that the lean over all
years mostly describes recent cohorts (梓 熙 乐 for girls).
"""
import csv
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from pinned_inputs import verify  # noqa: E402

MAX_OTHER_LEAN = 0.3
EITHER_SEX_LEAN = 0.45
RECENT_SHARE = 0.5
EITHER_SEX_FILE = "either_sex"
MIN_BEARERS = {"male": 500, "female": 200}
MIN_VALENCE = {"male": 2.9, "female": 2.8}
SCOPES = {"男女": {"male", "female"}, "男": {"male"}, "女": {"female"}}
EXCLUSION_DIR = pathlib.Path(__file__).resolve().parent / "exclusions"
ADDITION_DIR = pathlib.Path(__file__).resolve().parent / "additions"


def in_gb2312_hanzi(character):
    try:
        encoded = character.encode("gb2312")
    except UnicodeEncodeError:
        return False
    return len(encoded) == 2 and 0xB0 <= encoded[0] <= 0xF7


def read_entries(directory):
    """{sex: {character: (category file, reason)}}; refuses a malformed line."""
    entries = {"male": {}, "female": {}}
    for path in sorted(directory.glob("*.txt")):
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            where = f"{path.name}:{number}"
            if len(fields) != 3 or len(fields[0]) != 1 or fields[1] not in SCOPES or not fields[2]:
                raise SystemExit(f"{where}: want 字<TAB>男女|男|女<TAB>理由: {line!r}")
            for sex in SCOPES[fields[1]]:
                if fields[0] in entries[sex]:
                    raise SystemExit(f"{where}: {fields[0]} listed twice")
                entries[sex][fields[0]] = (path.stem, fields[2])
    return entries


def read_exclusions(directory=EXCLUSION_DIR):
    return read_entries(directory)


def read_additions(directory=ADDITION_DIR):
    return read_entries(directory)


def addition_faults(character, sex, known, excluded):
    """Why an addition cannot join the sex's list, judged without the figures."""
    if not in_gb2312_hanzi(character):
        return "not a GB2312 hanzi"
    if character not in known:
        return "no grid stroke count or no element"
    if character in excluded[sex]:
        category, reason = excluded[sex][character]
        return f"excluded ({category}: {reason})"
    return None


def known_characters(knowledge_dir):
    """Characters with both a grid stroke count and an element."""
    strokes = set()
    for line in (knowledge_dir / "strokes.txt").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            strokes.add(line.split()[0])
    elements = set()
    for line in (knowledge_dir / "element_sets.txt").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#") and "\t" in line:
            elements.update(line.split("\t", 1)[1])
    return strokes & elements


def lean_towards(row, sex):
    """How far a character leans towards the given sex, -1 to +1."""
    lean = float(row["name.gender"])
    return lean if sex == "male" else -lean


def recent_share(row):
    """Share of a character's bearers born 1990-2008."""
    periods = [key for key in row if key.startswith("n.1") or key.startswith("n.2")]
    total = sum(int(row[key]) for key in periods)
    return (int(row["n.1990_1999"]) + int(row["n.2000_2008"])) / total if total else 0.0


def lean_bound(row, category):
    """How far an addition may lean towards the other sex."""
    if category == EITHER_SEX_FILE and recent_share(row) >= RECENT_SHARE:
        return EITHER_SEX_LEAN
    return MAX_OTHER_LEAN


def choose(rows, known, sex, excluded, added):
    other = "female" if sex == "male" else "male"
    chosen = []
    by_character = {row["character"]: row for row in rows}
    for row in rows:
        character = row["character"]
        if len(character) != 1 or not in_gb2312_hanzi(character) or character not in known:
            continue
        if character in excluded[sex]:
            continue
        if int(row["n." + sex]) < MIN_BEARERS[sex] or float(row["name.valence"]) < MIN_VALENCE[sex]:
            continue
        if lean_towards(row, other) > MAX_OTHER_LEAN:
            continue
        chosen.append(character)
    for character in added[sex]:
        fault = addition_faults(character, sex, known, excluded)
        row = by_character.get(character)
        category, _ = added[sex][character]
        if not fault and row is not None and lean_towards(row, other) > lean_bound(row, category):
            fault = f"leans {lean_towards(row, other):.2f} towards the other sex"
        if not fault and category == EITHER_SEX_FILE and (row is None or recent_share(row) < RECENT_SHARE):
            fault = "fewer than half its bearers were born 1990-2008"
        if not fault and character in chosen:
            fault = "already chosen from the figures"
        if fault:
            category, _ = added[sex][character]
            raise SystemExit(f"additions/{category}.txt: {character} for {sex}: {fault}")
        chosen.append(character)
    # GB2312 order: the order of a library does not matter to the draws, and
    # a fixed order keeps the file stable whatever the figures' order.
    return sorted(chosen, key=lambda c: c.encode("gb2312"))


def write(path, characters, description):
    header = [
        "# " + description,
        "# Generated by tools/library_maker/choose_characters.py from the given-name",
        "# figures of the ChineseNames package (see docs/libraries.md); generated, do not edit.",
    ]
    path.write_text("\n".join(header + characters) + "\n", encoding="utf-8")


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__.split("\n\n")[1])
    figures, knowledge_dir, out_dir = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    known = known_characters(knowledge_dir)
    excluded = read_exclusions()
    added = read_additions()
    with open(verify("libraries", figures), encoding="utf-8-sig") as f:
        rows = list(csv.DictReader(f))
    male = choose(rows, known, "male", excluded, added)
    female = choose(rows, known, "female", excluded, added)
    write(out_dir / "male.txt", male, "Male character library: one given-name character a line.")
    write(out_dir / "female.txt", female, "Female character library: one given-name character a line.")
    print(f"male {len(male)}, female {len(female)}")


if __name__ == "__main__":
    main()
