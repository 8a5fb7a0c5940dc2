#!/usr/bin/env python3
"""Checks the hand-written sound data: knowledge/data/homophones.txt,
tools/sound/slang_words.txt and knowledge/data/name_insight_texts.txt.

homophones.txt: four tab-separated fields a line (word, reading, category,
reason); a word of two to four Chinese characters, no word twice; one
numbered syllable per character, each one of that character's readings in
the committed pinyin, given-name or family-name tables (the tone may be the
neutral 5, and 一 and 不 may carry the tone they change to in speech); a
known category; a reason of at most 30 characters.

slang_words.txt: the same, with its own kinds (rude, bodily, deathly,
mocking), and no word homophones.txt holds.

name_insight_texts.txt: every key the program reads is there, once.

Only the standard library and files in the tree are used, so CI can run it.
"""

import os
import re
import sys
import unicodedata

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "knowledge", "data")
CATEGORIES = {"death", "illness", "insult", "body", "slang", "unlucky", "figure", "villain", "comic", "teasing", "vulgar"}
SLANG_KINDS = {"rude", "bodily", "deathly", "mocking"}
SLANG = os.path.join(ROOT, "tools", "sound", "slang_words.txt")
TEXT_KEYS = {
    "all_level", "all_oblique", "three_equal_tones", "same_initial", "same_final", "repeated_syllable",
    "echoes_family", "heading", "framing", "readings", "tones", "sound", "sound_fine", "homophones",
    "homophones_none", "sounds_like", "toned", "toneless", "accent", "glosses", "popularity", "given_name",
    "source", "source_none", "source_apart", "source_not_word", "source_two_only", "unknown", "book", "list_separator", "item_separator", "colon", "birth_range",
    "alike_where", "level_tease", "level_strong", "level_mild", "level_note", "why_family", "why_well_known",
    "why_figure_toneless", "why_figure_prefix", "why_lack", "everyday_word", "everyday_heard",
}
SYLLABLE = re.compile(r"^[a-z]+[1-5]$")
SANDHI = {"一": {"yi2", "yi4"}, "不": {"bu2"}}
MARKS = {}
for plain, marked in (("a", "āáǎà"), ("e", "ēéěè"), ("i", "īíǐì"), ("o", "ōóǒò"), ("u", "ūúǔù"), ("v", "ǖǘǚǜ")):
    for tone, ch in enumerate(marked, 1):
        MARKS[ch] = (plain, tone)


def numbered(marked):
    """'zhōng' -> 'zhong1'; None for spellings outside plain pinyin."""
    tone, out = 5, ""
    for ch in unicodedata.normalize("NFC", marked):
        if ch in MARKS:
            out += MARKS[ch][0]
            tone = MARKS[ch][1]
        elif ch == "ü":
            out += "v"
        elif "a" <= ch <= "z":
            out += ch
        else:
            return None
    return out + str(tone) if out else None


def data_lines(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield number, line


def known_readings():
    """{character: set of numbered readings} from the committed tables."""
    readings = {}
    for _, line in data_lines("pinyin.txt"):
        key, _, values = line.partition("\t")
        if len(key) == 1:
            for value in values.split(","):
                n = numbered(value)
                if n:
                    readings.setdefault(key, set()).add(n)
    for name in ("given_readings.txt", "family_readings.txt"):
        for _, line in data_lines(name):
            key, _, value = line.partition("\t")
            for ch, syllable in zip(key, value.split(" ")):
                readings.setdefault(ch, set()).add(syllable)
    return readings


def check_homophones(errors, name="homophones.txt", categories=CATEGORIES, taken=None):
    readings = known_readings()
    seen = set()
    counts = {}
    for number, line in data_lines(name):
        where = f"{os.path.basename(name)}:{number}"
        fields = line.split("\t")
        if len(fields) != 4:
            errors.append(f"{where}: expected 4 tab-separated fields, found {len(fields)}")
            continue
        word, reading, category, reason = fields
        if not (2 <= len(word) <= 4 and all("\u4e00" <= ch <= "\u9fff" for ch in word)):
            errors.append(f"{where}: word {word!r} is not two to four Chinese characters")
            continue
        if word in seen:
            errors.append(f"{where}: {word} is listed twice")
        if taken is not None and word in taken:
            errors.append(f"{where}: {word} is in homophones.txt already, which wins")
        seen.add(word)
        if category not in categories:
            errors.append(f"{where}: unknown category {category!r}")
        counts[category] = counts.get(category, 0) + 1
        if not reason or len(reason) > 30:
            errors.append(f"{where}: reason must be 1 to 30 characters")
        syllables = reading.split(" ")
        if len(syllables) != len(word):
            errors.append(f"{where}: {len(syllables)} syllables for {len(word)} characters")
            continue
        for ch, syllable in zip(word, syllables):
            if not SYLLABLE.match(syllable):
                errors.append(f"{where}: {syllable!r} is not a numbered syllable")
                continue
            known = readings.get(ch, set())
            base = syllable[:-1]
            if syllable in known or syllable in SANDHI.get(ch, set()):
                continue
            if syllable.endswith("5") and any(k[:-1] == base for k in known):
                continue
            errors.append(f"{where}: {ch} is not read {syllable} (known: {', '.join(sorted(known)) or 'none'})")
    return counts, seen


def check_texts(errors):
    keys = {}
    for number, line in data_lines("name_insight_texts.txt"):
        key, tab, text = line.partition("\t")
        if not tab or not text:
            errors.append(f"name_insight_texts.txt:{number}: expected key, tab, text")
        if key in keys:
            errors.append(f"name_insight_texts.txt:{number}: {key} defined twice")
        keys[key] = text
    for key in sorted(TEXT_KEYS - keys.keys()):
        errors.append(f"name_insight_texts.txt: missing {key}")


def main():
    errors = []
    counts, hand = check_homophones(errors)
    slang, _ = check_homophones(errors, SLANG, SLANG_KINDS, hand)
    check_texts(errors)
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        return 1
    summary = ", ".join(f"{c} {n}" for c, n in sorted(counts.items()))
    print(f"homophones.txt: {sum(counts.values())} entries ({summary}); slang_words.txt: {sum(slang.values())} "
          f"entries; name_insight_texts.txt fine")
    return 0


if __name__ == "__main__":
    sys.exit(main())
