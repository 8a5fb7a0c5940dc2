#!/usr/bin/env python3
"""Builds the five-element character sets and the sixty-term cycle elements.

Writes two UTF-8 data files that the build embeds as GBK:

  knowledge/data/element_sets.txt    one line per set, in test order
                                     土 木 火 水 金: "<element>\t<characters>"
  knowledge/data/cycle_elements.txt  60 lines, term n of the cycle on line n:
                                     "<stem element>,<branch element>,"

Inputs (read in place, never copied into the repository):
  * JakLiao/GoodGoodName data/full_wuxing_dict.py (MIT): the base lists;
  * James88/qiming data/wuxing_dict_jianti.json and LukeDaywalker/MakeName
    word.txt: consulted only as votes for characters the base lacks and
    for characters the base puts in two sets;
  * Unihan kMandarin (Debian unicode-data): the reading that orders the
    characters of one stroke count.

Usage: python3 tools/elements/generate_elements.py [--sources DIR]
       [--unihan FILE] [--out DIR]
The output depends only on the inputs: running it twice gives the same bytes,
and every input is checked against its pin in tools/pinned_inputs.tsv.
"""

import argparse
import ast
import bz2
import collections
import json
import os
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(HERE))
from pinned_inputs import verify  # noqa: E402

# Test order of the sets: where a character stands in two sets the later
# set wins a lookup.
ORDER = ["土", "木", "火", "水", "金"]

BASE_FILE = "goodgoodname-full_wuxing_dict.py"
BASE_NAMES = {"jin_dict": "金", "mu_dict": "木", "huo_dict": "火",
              "shui_dict": "水", "tu_dict": "土"}
VOTE_JSON = "crosscheck-james88-wuxing_dict_jianti.json"
VOTE_JSON_NAMES = {"jin": "金", "mu": "木", "huo": "火", "shui": "水", "tu": "土"}
VOTE_TEXT = "crosscheck-makename-word.txt"

# Classifications settled in everyday naming practice, kept whatever the
# lists say: these are the characters parents look up first, and the lists
# disagree on some of them (李, 明) or lack them (八).
FIXED = {
    "金": "金", "木": "木", "水": "水", "火": "火", "土": "土",
    "张": "火", "王": "土", "李": "火", "赵": "火", "刘": "火", "陈": "火",
    "杨": "木", "黄": "土", "周": "金", "吴": "木",
    "江": "水", "明": "水", "华": "水", "国": "木", "伟": "土", "芳": "木",
    "静": "金", "丽": "火", "强": "木", "磊": "土", "洋": "水", "勇": "土",
    "杰": "木", "涛": "水", "超": "金", "秀": "金", "平": "水", "刚": "金",
    "英": "木",
    "一": "土", "二": "火", "三": "金", "四": "金", "五": "木",
    "六": "火", "七": "金", "八": "水", "九": "木", "十": "金",
}

# Name characters that none of the lists holds, classed like the listed
# character of the same reading (嗯 reads like 恩, which is earth); with the
# stroke count that places it in its set's text.
SUPPLEMENT = {"嗯": ("土", 13)}

# Characters that stand in the earth set as well as in their own: a lookup
# still answers with the later set (章 自 → 火, 文 → 水).
ALSO_EARTH = ["章", "自", "文"]

# Written twice in the earth text; the repeat changes no lookup.
REPEATED_IN_EARTH = ["引", "用", "艾"]

# Name characters that the program deliberately leaves without element.
WITHOUT_ELEMENT = "叉妓靠滤饰恃垅摺崧徵尻婊娼榈镛袂褛"

# The opening characters of each set's text, in this order; the rest of a
# set follows by stroke count, then reading, then code point.
OPENING = {
    "土": "又一乙己山土丸兀丫也尢于厄切王",
    "木": "干工弓丌及孑巾久口廿乞彡已卞丐",
    "火": "刁丁二力了彳大孓女勺巳乇幺弋丈",
    "水": "勹卜乜凡亡下子巴比不歹反方分夫",
    "金": "匕刀人入厶才亍川寸千刃三上尸士",
}

# Stem and branch elements of the sixty-term cycle.
STEMS = "甲乙丙丁戊己庚辛壬癸"
BRANCHES = "子丑寅卯辰巳午未申酉戌亥"
STEM_ELEMENT = {"甲": "木", "乙": "木", "丙": "火", "丁": "火", "戊": "土",
                "己": "土", "庚": "金", "辛": "金", "壬": "水", "癸": "水"}
BRANCH_ELEMENT = {"寅": "木", "卯": "木", "巳": "火", "午": "火", "辰": "土",
                  "戌": "土", "丑": "土", "未": "土", "申": "金", "酉": "金",
                  "亥": "水", "子": "水"}


def read_base(path):
    """Element sets and stroke keys of the base lists (may hold doubles)."""
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read())
    sets = collections.defaultdict(set)
    strokes = {}
    for node in tree.body:
        if not isinstance(node, ast.Assign) or len(node.targets) != 1:
            continue
        name = getattr(node.targets[0], "id", None)
        if name not in BASE_NAMES:
            continue
        for count, chars in ast.literal_eval(node.value).items():
            for c in chars:
                sets[c].add(BASE_NAMES[name])
                strokes.setdefault(c, int(count))
    return sets, strokes


def read_vote_json(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    sets = collections.defaultdict(set)
    strokes = {}
    for key, groups in data.items():
        for count, chars in groups.items():
            for c in chars:
                sets[c].add(VOTE_JSON_NAMES[key])
                strokes.setdefault(c, int(count))
    return sets, strokes


def read_vote_text(path):
    sets = collections.defaultdict(set)
    strokes = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            element, count, chars = line.split(",", 2)
            for c in chars:
                sets[c].add(element)
                strokes.setdefault(c, int(count))
    return sets, strokes


def read_readings(path):
    """kMandarin of each character as a sort key (toneless, tone)."""
    opener = bz2.open if path.endswith(".bz2") else open
    keys = {}
    with opener(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 3 or parts[1] != "kMandarin":
                continue
            c = chr(int(parts[0][2:], 16))
            reading = parts[2].split()[0]
            tone = 5
            plain = []
            for ch in unicodedata.normalize("NFD", reading):
                if ch == "\u0304":
                    tone = 1
                elif ch == "\u0301":
                    tone = 2
                elif ch == "\u030c":
                    tone = 3
                elif ch == "\u0300":
                    tone = 4
                elif ch == "\u0308":
                    plain.append("v")
                    if plain[-2:-1] == ["u"]:
                        plain.pop(-2)
                else:
                    plain.append(ch)
            keys[c] = ("".join(plain), tone)
    return keys


def choose(c, candidates, voters):
    tally = collections.Counter()
    for sets in voters:
        for e in sets.get(c, ()):
            if e in candidates:
                tally[e] += 1
    best = max(tally.values(), default=0)
    tied = [e for e in candidates if tally[e] == best]
    return max(tied, key=ORDER.index)


def build_sets(base, base_strokes, voters, voter_strokes):
    element = {}
    for c, es in base.items():
        element[c] = next(iter(es)) if len(es) == 1 else choose(c, es, voters)
    for c in sorted(set().union(*voters) - set(base)):
        element[c] = choose(c, set(ORDER), voters)
    for c, (e, _) in SUPPLEMENT.items():
        element.setdefault(c, e)
    element.update(FIXED)
    for c in WITHOUT_ELEMENT:
        element.pop(c, None)

    def stroke_of(c):
        if c in base_strokes:
            return base_strokes[c]
        if c in SUPPLEMENT:
            return SUPPLEMENT[c][1]
        for strokes in voter_strokes:
            if c in strokes:
                return strokes[c]
        return 99

    members = {e: [c for c in element if element[c] == e] for e in ORDER}
    members["土"] += [c for c in ALSO_EARTH if c not in members["土"]]
    return members, stroke_of


def order_set(e, chars, stroke_of, readings):
    def key(c):
        return (stroke_of(c), readings.get(c, ("{", 9)), ord(c))

    opening = [c for c in OPENING[e] if c in chars]
    rest = sorted((c for c in chars if c not in opening), key=key)
    text = []
    for c in opening + rest:
        text.append(c)
        if e == "土" and c in REPEATED_IN_EARTH:
            text.append(c)
    return "".join(text)


def write(path, header, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for h in header:
            f.write("# " + h + "\n" if h else "#\n")
        for line in lines:
            f.write(line + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sources", default=os.path.join(
        os.path.dirname(REPO), "shared", "data", "five-elements"))
    parser.add_argument("--unihan", default="/usr/share/unicode/Unihan_Readings.txt.bz2")
    parser.add_argument("--out", default=os.path.join(REPO, "knowledge", "data"))
    args = parser.parse_args()
    if not os.path.exists(args.unihan):
        plain = args.unihan[:-4] if args.unihan.endswith(".bz2") else args.unihan
        if os.path.exists(plain):
            args.unihan = plain
        else:
            sys.exit(f"{args.unihan}: not found (apt-get install unicode-data)")

    base, base_strokes = read_base(verify("elements", os.path.join(args.sources, BASE_FILE)))
    vote_a, strokes_a = read_vote_json(verify("elements", os.path.join(args.sources, VOTE_JSON)))
    vote_b, strokes_b = read_vote_text(verify("elements", os.path.join(args.sources, VOTE_TEXT)))
    readings = read_readings(verify("elements", args.unihan))

    members, stroke_of = build_sets(base, base_strokes, [vote_a, vote_b],
                                    [strokes_a, strokes_b])
    lines = [e + "\t" + order_set(e, set(members[e]), stroke_of, readings) for e in ORDER]
    for line in lines:
        line.encode("gbk")  # every key must be matchable in the program's code page
    distinct = set().union(*(set(m) for m in members.values()))
    sizes = ", ".join(f"{e} {len(set(members[e]))}" for e in ORDER)
    write(os.path.join(args.out, "element_sets.txt"), [
        "Five-element character sets, one line per set in test order:",
        "<element><TAB><characters written one after the other>.",
        "Generated by tools/elements/generate_elements.py; generated, do not edit.",
        "Base lists: JakLiao/GoodGoodName (MIT); two further naming lists only voted.",
        f"Set sizes: {sizes}; {len(distinct)} distinct characters.",
    ], lines)

    rows = []
    for n in range(1, 61):
        stem = STEMS[(n - 1) % 10]
        branch = BRANCHES[(n - 1) % 12]
        rows.append(STEM_ELEMENT[stem] + "," + BRANCH_ELEMENT[branch] + ",")
    write(os.path.join(args.out, "cycle_elements.txt"), [
        "Elements of the stem and the branch of each term of the sixty-term",
        "cycle; line n holds term n (1 = 甲子, 60 = 癸亥): <stem>,<branch>,",
        "Generated by tools/elements/generate_elements.py; generated, do not edit.",
    ], rows)
    print(f"element sets: {sizes}; {len(distinct)} distinct")


if __name__ == "__main__":
    main()
