"""Builds the grid stroke table: 3,549 entries of GB2312 characters chosen for
personal names, each with its name-numerology stroke count.

Membership: the 2,828 first-level and 709 second-level characters ranked
highest for given names (national given-name counts first, then general
frequency from kHanyuPinlu), always keeping the characters that have fixed
counts below, leaving out characters whose count exceeds 27, and 颃 and 炜
appended after the last second-level character. Ten characters carry a
second, shadowed entry right after their first one.
"""

from sources import gbk, gb2312_level, pinlu_frequency
from stroke_rule import StrokeRule

FIRST_LEVEL = 2828
SECOND_LEVEL = 709
APPENDED = "颃炜"
MAX_COUNT = 27

# Values in effect for the ten characters that carry two entries, and the
# shadowed second values written after them.
DUPLICATES = {
    "哎": (8, 11), "冲": (24, 6), "储": (17, 18), "传": (12, 13), "从": (4, 11),
    "达": (15, 16), "奋": (8, 8), "侯": (9, 9), "受": (8, 8), "岳": (8, 8),
}

# Counts fixed by the naming tradition this table follows, where the plain
# rule (full-form radical of the first traditional form) gives another value.
OVERRIDES = {
    "福": 13,
}

# Rows whose counts are fixed knowledge of the system; every one of them must
# come out of the table with exactly this count.
TELLING = {
    "一": 1, "二": 2, "三": 3, "四": 4, "五": 5, "六": 6, "七": 7, "八": 8, "九": 9, "十": 10,
    "百": 6, "千": 3, "万": 15,
    "张": 11, "刘": 15, "陈": 16, "赵": 14, "杨": 13, "于": 8, "余": 16, "叶": 15, "苏": 22,
    "顾": 21, "龚": 22,
    "江": 7, "河": 9, "海": 11, "清": 12, "扬": 13, "振": 11, "花": 10, "草": 12, "英": 11,
    "阳": 17, "陆": 16, "郑": 19, "邓": 19, "郭": 15, "情": 12, "怡": 9,
    "玲": 10, "珍": 10, "琪": 13, "王": 4, "祥": 11, "福": 13, "远": 17, "通": 14, "进": 15,
    "红": 9, "纯": 10, "语": 14, "诗": 13, "铭": 14, "锋": 15,
    "李": 7, "周": 8, "吴": 7, "林": 8, "丁": 2, "金": 8, "鑫": 24,
    "冲": 24, "从": 4, "哎": 8, "储": 17, "传": 12, "达": 15, "奋": 8, "侯": 9, "受": 8, "岳": 8,
    "小": 3, "明": 8, "欧": 15,
}

# Characters that must be members whatever their rank: the first entries of
# the first level, the name examples of the system, and the characters the
# element tables know as members without an element.
REQUIRED = (
    "啊阿埃挨哎"
    "婷琪睿鑫萱楠瑾馨黛"
    "黄华国伟芳静丽强磊洋勇杰涛超秀平刚英司马葛文章自金木水火土"
    "叉妓靠滤饰恃垅摺崧徵尻婊娼榈镛袂褛"
)

# First-level characters that are not used in names.
EXCLUDED = "吃病错爆"


def build(unihan, radicals, opencc, given_counts):
    rule = StrokeRule(unihan, radicals)

    def count_of(ch):
        if ch in DUPLICATES:
            return DUPLICATES[ch][0]
        if ch in OVERRIDES:
            return OVERRIDES[ch]
        return rule.count(opencc.get(ch, [ch])[0])

    pinlu = unihan["kHanyuPinlu"]
    required = set(REQUIRED) | set(TELLING) | set(DUPLICATES)

    def rank(ch):
        # Smaller sorts first: required, then given-name use, then frequency.
        return (0 if ch in required else 1,
                -given_counts.get(ch, 0),
                -pinlu_frequency(pinlu.get(ch, "")),
                gbk(ch))

    levels = {1: [], 2: []}
    for code in range(0x4E00, 0xA000):
        ch = chr(code)
        level = gb2312_level(ch)
        if level == 0 or ch in EXCLUDED or ch in APPENDED:
            continue
        count = count_of(ch)
        if count is None or not 1 <= count <= MAX_COUNT:
            continue
        levels[level].append(ch)

    first = sorted(sorted(levels[1], key=rank)[:FIRST_LEVEL], key=gbk)
    # Nothing of the second level may sort after 黛, the last member before
    # the two appended characters.
    last = gbk("黛")
    second_pool = [ch for ch in levels[2] if gbk(ch) <= last]
    second = sorted(sorted(second_pool, key=rank)[:SECOND_LEVEL], key=gbk)

    entries = []
    for ch in first + second:
        entries.append((ch, count_of(ch)))
        if ch in DUPLICATES:
            entries.append((ch, DUPLICATES[ch][1]))
    for ch in APPENDED:
        entries.append((ch, count_of(ch)))

    first_count = {}
    for ch, count in entries:
        first_count.setdefault(ch, count)
    wrong = {ch: (want, first_count.get(ch)) for ch, want in TELLING.items()
             if first_count.get(ch) != want}
    if wrong:
        raise SystemExit(f"stroke table misses telling rows: {wrong}")
    missing = required - set(first_count)
    if missing:
        raise SystemExit(f"stroke table lacks required characters: {''.join(sorted(missing))}")
    return entries


def rule_misses(unihan, radicals, opencc):
    """Telling rows that the plain rule does not reproduce."""
    rule = StrokeRule(unihan, radicals)
    misses = {}
    for ch, want in TELLING.items():
        got = rule.count(opencc.get(ch, [ch])[0])
        if got != want:
            misses[ch] = (want, got)
    return misses


def crosscheck(entries, opencc, kangxi):
    """Share of entries whose count matches the Kangxi list on the traditional
    form (numerals left out: that list counts their real strokes)."""
    from stroke_rule import NUMERALS
    seen, compared, agreed = set(), 0, 0
    for ch, count in entries:
        if ch in seen or ch in NUMERALS:
            continue
        seen.add(ch)
        trad = opencc.get(ch, [ch])[0]
        if trad in kangxi:
            compared += 1
            agreed += kangxi[trad] == count
    return compared, agreed
