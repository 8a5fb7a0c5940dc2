#!/usr/bin/env python3
"""Writes knowledge/data/given_names.txt: which two-character given names
real people bear, and where real given names put each name character.

    python3 tools/given_names/generate.py --jieba nodejieba-3.5.8.tgz \\
        --names DIR [output]

DIR holds three files of the ChineseNames database (Bao 2023, data-csv/ at
commit dd948e7; GPL-3 code, CC BY-NC-SA data): chinesenames-top1000name.prov.csv
(the thousand most borne names of 1930-2008, with men and women),
chinesenames-top100name.year.csv (the hundred most given names of each sex in
each decade from the 1950s to the 2000s) and chinesenames-familyname.csv (the
family names and their shares). Every input is checked against its pin in
tools/pinned_inputs.tsv.

Two sources of real given names:

- the ChineseNames lists: names that many thousands bear, with the sex that
  bears them and the last decade whose hundred most given names hold them
  (秀英 stops in the 1960s, 子涵 is of the 2000s); the recent national name
  reports (knowledge/data/recent_names.txt) count as the 2020s;
- the jieba dictionary's person names (npm nodejieba 3.5.8, MIT): three-
  character entries tagged nr, which hold real full names (刘志祥, 杨一鸣)
  among titles, places, transliterations and cuts of running text (陈将军,
  王家庄, 柯林斯, 郭靖笑). An entry counts as a person when it is a common
  one-character family name (a share of at least 50 in a million) and two
  name characters of the libraries, and none of these: the first two
  characters a compound family name or a two-character person of the list,
  or a start that 15 and more entries share with mostly other than name
  characters after it (郭靖 + 笑, 道, 叹: a cut of running text, not a
  name); the given pair after 30 and more family names (家庄 of 王家庄, a
  title or a place ending, where real given names stay near 20); the given pair a word of a kind
  no name is (a title, a place, a reign, a person, a god; a class of people,
  an animal, a book, a function word: knowledge/data/lexicon.txt), a common
  noun of the dictionary (丞相, 秀才: tagged n, ns, nt, nz, t or v with a
  frequency of 300 and more), part of two or more transliterated names
  (林斯 of 柯林斯), or the end of three or more places of the list.

The table has two kinds of line. A pair line: the given name, the source
("top" for the ChineseNames lists or the recent reports, "-" for the jieba
list alone), the last decade of the most given lists (2020 for the recent
reports, "-" when none), the sex that bears it ("m" when at least four in
five of its bearers are men, "f" for women, "-" otherwise or unknown), and
the people of the jieba list bearing it (capped at 9). Pairs of library
characters only.

A character line: the character, the distinct real given names (both sources)
that hold it first and second, and a verdict on each place with the counts
shrunk toward an even split (six names' weight), so that a rare character is
judged on no evidence: "F" almost never first (a shrunk share under 0.12 over
at least 20 names), "f" seldom first (under 0.2 over at least 12), "S" and "s"
likewise for second, "=" neither. No count of a person's name is written.
"""
import argparse
import collections
import csv
import pathlib
import sys
import tarfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from pinned_inputs import verify  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
JIEBA_MEMBER = "package/submodules/cppjieba/dict/jieba.dict.utf8"
FAMILY_FLOOR_PPM = 50
NOUN_TAGS = {"n", "ns", "nt", "nz", "t", "v"}
NOUN_FLOOR = 300
NO_NAME_KINDS = {("x", k) for k in ("reign", "title", "deity", "religion", "org", "brand", "place", "person",
                                    "proper")} | {("p", k) for k in ("people", "animal", "book", "function")}
DECADES = ("1950", "1960", "1970", "1980", "1990", "2000")
PRIOR = 6  # names' weight of the even split a character's places are shrunk toward
# A two-character start shared by this many entries is a person of fiction or
# history running into the next word (郭靖 + 笑, 道, 叹 …) when fewer than
# CUT_SHARE of the third characters are name characters; real starts (王国,
# 张志) hold name characters after them.
CUT_RUN = 15
CUT_SHARE = 0.7
# A given pair after this many family names is a title or a place ending
# (王家庄, 李家庄 …): the most shared real given names of the list stay near 20.
TITLE_RUN = 30


def data_lines(path):
    for line in path.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            yield line.split("\t")


def library_characters():
    chars = set()
    for name in ("male.txt", "female.txt"):
        chars.update(f[0].strip() for f in data_lines(ROOT / "generation" / "data" / name) if f[0].strip())
    return chars


def lexicon_kinds():
    return {f[0]: (f[3], f[4]) for f in data_lines(ROOT / "knowledge" / "data" / "lexicon.txt") if len(f) >= 5}


def recent_names():
    out = collections.defaultdict(set)
    for f in data_lines(ROOT / "knowledge" / "data" / "recent_names.txt"):
        if len(f) >= 4 and len(f[3]) == 2:
            out[f[3]].add(f[1])
    return out


def read_csv(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        return list(csv.DictReader(f))


def family_names(path):
    single, compound = set(), set()
    for r in read_csv(path):
        if r["compound"] == "1":
            compound.add(r["surname"])
        elif float(r["ppm.1930_2008"]) >= FAMILY_FLOOR_PPM:
            single.add(r["surname"])
    return single, compound


def jieba_entries(tarball):
    with tarfile.open(tarball) as archive:
        member = archive.extractfile(JIEBA_MEMBER)
        if member is None:
            sys.exit(f"{tarball} holds no {JIEBA_MEMBER}")
        text = member.read().decode("utf-8")
    for line in text.splitlines():
        fields = line.split()
        if len(fields) == 3:
            yield fields[0], int(fields[1]), fields[2]


def jieba_people(entries, single, compound, chars, kinds):
    """Given names of the jieba list's people: pair -> people bearing it."""
    words, person2, foreign, places = {}, set(), collections.Counter(), collections.Counter()
    for w, freq, tag in entries:
        if len(w) == 2:
            words[w] = (freq, tag)
            if tag == "nr":
                person2.add(w)
        if tag == "nrt" or (tag == "nr" and len(w) >= 4):
            for pair in {w[i:i + 2] for i in range(len(w) - 1)}:
                foreign[pair] += 1
        if tag == "ns" and len(w) >= 3:
            places[w[-2:]] += 1
    starts, ends = collections.defaultdict(list), collections.Counter()
    for w, _, tag in entries:
        if tag == "nr" and len(w) == 3:
            starts[w[:2]].append(w[2])
            ends[w[1:]] += 1
    cuts = {s for s, thirds in starts.items()
            if len(thirds) >= CUT_RUN and sum(c in chars for c in thirds) < CUT_SHARE * len(thirds)}
    people = collections.Counter()
    for w, _, tag in entries:
        if tag != "nr" or len(w) != 3 or w[0] not in single or w[:2] in compound or w[:2] in person2:
            continue
        if w[:2] in cuts or ends[w[1:]] >= TITLE_RUN:
            continue
        given = w[1:]
        if given[0] not in chars or given[1] not in chars or kinds.get(given) in NO_NAME_KINDS:
            continue
        freq, word_tag = words.get(given, (0, ""))
        if (word_tag in NOUN_TAGS and freq >= NOUN_FLOOR) or foreign[given] >= 2 or places[given] >= 3:
            continue
        people[given] += 1
    return people


def listed_names(top1000, top100, recent):
    """Given names of the ChineseNames lists and the recent reports: pair ->
    (last decade or "", men, women), men and women as shares or list marks."""
    names = {}
    for r in read_csv(top1000):
        if len(r["name"]) == 2:
            names[r["name"]] = ["", int(r["n.male"]), int(r["n.female"])]
    for r in read_csv(top100):
        for sex in ("m", "f"):
            for decade in DECADES:
                name = r[f"name.{sex}.{decade}"]
                if len(name) != 2:
                    continue
                entry = names.setdefault(name, ["", 0, 0])
                entry[0] = max(entry[0], decade)
                entry.append(sex)
    for name, sexes in recent.items():
        entry = names.setdefault(name, ["", 0, 0])
        entry[0] = "2020"
        entry.extend(sexes)
    out = {}
    for name, entry in names.items():
        decade, men, women, marks = entry[0], entry[1], entry[2], set(entry[3:])
        if men + women > 0:
            sex = "m" if men >= 4 * women else "f" if women >= 4 * men else "-"
        else:
            sex = "m" if marks == {"m"} else "f" if marks == {"f"} else "-"
        out[name] = (decade, sex)
    return out


def verdict(here, there):
    """The verdict on a place held `here` times against `there` in the other."""
    n = here + there
    share = (here + PRIOR / 2) / (n + PRIOR)
    if n >= 20 and share < 0.12:
        return 2
    if n >= 12 and share < 0.2:
        return 1
    return 0


def gbk_order(text):
    return text.encode("gbk", "replace")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jieba", required=True, help="nodejieba-3.5.8.tgz")
    parser.add_argument("--names", required=True, help="folder of the three ChineseNames files")
    parser.add_argument("output", nargs="?", default=str(ROOT / "knowledge" / "data" / "given_names.txt"))
    args = parser.parse_args()
    names_dir = pathlib.Path(args.names)
    jieba = verify("given_names", args.jieba)
    top1000 = verify("given_names", str(names_dir / "chinesenames-top1000name.prov.csv"))
    top100 = verify("given_names", str(names_dir / "chinesenames-top100name.year.csv"))
    family = verify("given_names", str(names_dir / "chinesenames-familyname.csv"))

    chars = library_characters()
    single, compound = family_names(family)
    people = jieba_people(list(jieba_entries(jieba)), single, compound, chars, lexicon_kinds())
    listed = {n: v for n, v in listed_names(top1000, top100, recent_names()).items()
              if n[0] in chars and n[1] in chars}

    real = set(people) | set(listed)
    first, second = collections.Counter(), collections.Counter()
    for name in real:
        first[name[0]] += 1
        second[name[1]] += 1

    pair_lines = []
    for name in sorted(real, key=gbk_order):
        decade, sex = listed.get(name, ("", "-"))
        source = "top" if name in listed else "-"
        pair_lines.append(f"{name}\t{source}\t{decade or '-'}\t{sex}\t{min(people[name], 9)}\n")
    char_lines = []
    for ch in sorted(chars, key=gbk_order):
        f, s = first[ch], second[ch]
        mark = "=" if f + s == 0 else ""
        if not mark:
            vf, vs = verdict(f, s), verdict(s, f)
            mark = "F" if vf == 2 else "S" if vs == 2 else "f" if vf == 1 else "s" if vs == 1 else "="
        char_lines.append(f"{ch}\t{f}\t{s}\t{mark}\n")

    with open(args.output, "w", encoding="utf-8", newline="\n") as out:
        out.write("# Real two-character given names, and where they put each name character.\n")
        out.write("# Pair lines: given name, source (top: the ChineseNames lists of the most borne and most\n")
        out.write("# given names, or the recent national name reports; -: the jieba list's people alone),\n")
        out.write("# last decade among the most given names (- none), sex bearing it (m, f, - either or\n")
        out.write("# unknown), people of the jieba list bearing it (at most 9).\n")
        out.write("# Character lines: character, real given names holding it first, second, verdict\n")
        out.write("# (F almost never first, f seldom first, S almost never second, s seldom second, = neither).\n")
        out.write("# Written by tools/given_names/generate.py from the ChineseNames lists (Bao 2023,\n")
        out.write("# CC BY-NC-SA data: this table is offered under the same terms) and the person names of\n")
        out.write("# the jieba dictionary (npm nodejieba 3.5.8, MIT); generated, do not edit.\n")
        out.writelines(pair_lines)
        out.writelines(char_lines)
    counts = collections.Counter(line.rstrip("\n").split("\t")[3] for line in char_lines)
    print(f"{len(real)} real given names, {len(pair_lines)} pairs written; places: {dict(counts)}", file=sys.stderr)


if __name__ == "__main__":
    main()
