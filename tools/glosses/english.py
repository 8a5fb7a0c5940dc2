#!/usr/bin/env python3
"""Writes knowledge/data/glosses_en.txt: the English gloss of each given-name
character, from the kDefinition field of Unihan (Debian unicode-data).

    python3 tools/glosses/english.py [<chinesenames-givenname.csv>]

The characters are those of both character libraries, plus every character
of the ChineseNames given-name figures when their CSV is given, so a list
that grows keeps its glosses. A definition is cut to its first senses (at
most 60 characters, ending at a ';' or ','), bracketed notes and
non-ASCII text are dropped. Inputs are checked against their pins in
tools/pinned_inputs.tsv.
"""
import bz2
import csv
import pathlib
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from pinned_inputs import verify  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
UNIHAN = pathlib.Path("/usr/share/unicode/Unihan_Readings.txt.bz2")
LIMIT = 60


def definitions():
    out = {}
    with bz2.open(verify("glosses", str(UNIHAN)), "rt", encoding="utf-8") as f:
        for line in f:
            if "\tkDefinition\t" in line:
                code, _, text = line.rstrip("\n").split("\t", 2)
                out[chr(int(code[2:], 16))] = text
    return out


def shorten(text):
    text = re.sub(r"\([^)]*\)|\[[^\]]*\]|\{[^}]*\}", "", text)
    text = "".join(ch for ch in text if ord(ch) < 128)
    text = re.sub(r"\s+", " ", text).strip(" ;,")
    text = re.sub(r"\s+([;,])", r"\1", text)
    if len(text) <= LIMIT:
        return text
    cut = max(text.rfind(";", 0, LIMIT), text.rfind(",", 0, LIMIT))
    if cut <= 0:
        cut = text.rfind(" ", 0, LIMIT)
    return text[:cut].strip(" ;,")


def characters(csv_path):
    chars = set()
    for name in ("male.txt", "female.txt"):
        for line in (ROOT / "generation" / "data" / name).read_text(encoding="utf-8").splitlines():
            if line.strip() and not line.startswith("#"):
                chars.add(line.strip())
    if csv_path:
        with open(verify("glosses", csv_path), encoding="utf-8-sig", newline="") as f:
            chars.update(r["character"] for r in csv.DictReader(f) if len(r["character"]) == 1)
    return chars


def main():
    defs = definitions()
    rows = []
    for ch in characters(sys.argv[1] if len(sys.argv) > 1 else None):
        try:
            key = ch.encode("gbk")
        except UnicodeEncodeError:
            continue
        gloss = shorten(defs.get(ch, ""))
        if gloss:
            rows.append((key, f"{ch}\t{gloss}\n"))
    rows.sort()
    out = ROOT / "knowledge" / "data" / "glosses_en.txt"
    with open(out, "w", encoding="utf-8") as f:
        f.write("# English glosses of given-name characters: character, tab, gloss (ASCII).\n")
        f.write("# Written by tools/glosses/english.py from Unihan kDefinition; generated, do not edit.\n")
        f.writelines(line for _, line in rows)
    print(f"{len(rows)} glosses", file=sys.stderr)


if __name__ == "__main__":
    main()
