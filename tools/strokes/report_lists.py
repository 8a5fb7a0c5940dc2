"""Builds the report stroke lists: one list of characters for each count 1 to
30, 32 and 33. A character stands in the list of every count that the
numerology convention gives one of its traditional forms (OpenCC's
variants), so its value, the highest list holding it, is that of its
heaviest traditional form: 周 8 and 15 (週), 干 3, 11 (乾) and 13 (幹).

Members are the GB2312 characters ranked highest for personal names
(given-name counts, then general frequency). The short lists are fixed in
full; the longer ones start with fixed characters, and members follow in
GBK order.
"""

from sources import gbk, gb2312_level, pinlu_frequency
from stroke_rule import NUMERALS

LIST_COUNTS = tuple(range(1, 31)) + (32, 33)
MEMBERS = 4172

# Lists whose whole content is fixed.
FIXED = {
    1: "一乙",
    2: "二丁乃入了人刀刁力匕卜又",
    3: "丈上下久夕仃乞干刃千口土士大女子于小山川工己已巾弓才万丸凡三",
    24: "孎瓒矗笾脏蚕衢让艳赣酿鑫炉陇雳霭叇灵千骤碱盐",
    25: "厅揽榄灏灞鸂瓛蛮篱缵萝观讙讘蹑酆钥镶鑮叆黉",
    26: "湾瞩赞逻酾镊鑵驴",
    27: "滦缆谳谠锣钻銮骧骥鳄",
    28: "戆艳凿驩鹦",
    29: "骊鹳郁",
    30: "鲡鸾鹂",
    32: "吁",
    33: "麤",
}

# How the longer lists begin.
PREFIX = {
    4: "四不中丹之予互井亢仆仂介仇今仍什仁允内公分切勿化匹午升卞友及反王壬天太夫孔少",
    5: "五且丕世丙主丼乍乏乎仔仕他仗付仙仝代令以兄冉冬出刊加包北半占卯句可右古司史台只",
    6: "六亘亥交亦仰仲休仵件价任份仿企伉伊伋伍伐先光充全共再冰列劦匡卉印各合吉同名后向",
    7: "七串些亨伯估伴伶伸伺似伽但伫布位住佐佑何余佛作佞佉佢占畲佟佚克兑色免兵冶冷初判",
    8: "八并乖乳事亚享京佩佳使佶来侔例侁供依佼仑佰侄儿两其具到制刷刻劼匊匋卓协卦卷叔",
    9: "九亮亭侯侣便系促俄俊俏俗保侠信俣俍俐俞俋冒冠则前劲勃勇勉匍南却即厚咥咨品",
    10: "十乘修俱俸倅并俩仓倍个幸候倚借值倩倪伦倓倘倞倬们倢党冥凌冻准凄刚勍原厝叟员",
    11: "干偃偰偲侧侦偎偌做冕凰剪副勒动",
    20: "劝严壤宝巉岿怀悬拢",
    23: "孍岩恋戁攒摊挛晒栾",
}

# Values fixed by the tradition where the convention gives another one: the
# character is taken out of every higher list and put into this one.
VALUE = {
    "强": 16,
}

# Characters that stand in no list (their report count comes from the
# general stroke table of their traditional form).
ABSENT = "伟"

# Rows whose values are fixed knowledge of the system.
TELLING = {
    "张": 11, "王": 4, "李": 7, "赵": 14, "刘": 15, "陈": 16, "杨": 13, "黄": 12, "周": 15,
    "吴": 7, "江": 7, "海": 11, "明": 8, "华": 14, "国": 11, "文": 4, "静": 16, "丽": 19,
    "强": 16, "涛": 18, "马": 10, "欧": 15, "阳": 17, "司": 5, "葛": 15,
    "一": 1, "二": 2, "三": 3, "四": 4, "五": 5, "六": 6, "七": 7, "八": 8, "九": 9, "十": 10,
    "让": 24, "厅": 25, "湾": 26, "郁": 29, "吁": 32, "千": 24, "干": 13, "艳": 28, "合": 14,
}


def counts_of(ch, rule, opencc):
    """Counts of a character's traditional forms under the convention."""
    if ch in NUMERALS:
        return {NUMERALS[ch]}
    counts = set()
    for form in opencc.get(ch, [ch]):
        c = rule.full_form(form)
        if c is not None:
            counts.add(c)
    return counts


def build(unihan, rule, opencc, given_counts):
    fixed_members = {ch for chars in FIXED.values() for ch in chars}
    prefix_members = {ch for chars in PREFIX.values() for ch in chars}
    required = fixed_members | prefix_members | set(TELLING)
    pinlu = unihan["kHanyuPinlu"]

    pool = [chr(c) for c in range(0x4E00, 0xA000)
            if gb2312_level(chr(c)) and chr(c) not in ABSENT and chr(c) not in required]
    pool.sort(key=lambda ch: (-given_counts.get(ch, 0), -pinlu_frequency(pinlu.get(ch, "")),
                              gbk(ch)))

    lists = {n: [] for n in LIST_COUNTS}
    for n, chars in FIXED.items():
        lists[n].extend(chars)
    for n, chars in PREFIX.items():
        lists[n].extend(chars)
    placed = set(required)

    def place(ch):
        counts = counts_of(ch, rule, opencc)
        if ch in VALUE:
            counts = {c for c in counts if c < VALUE[ch]} | {VALUE[ch]}
        added = False
        for n in sorted(counts):
            if n not in lists:
                continue
            if n in FIXED and ch not in FIXED[n]:
                continue  # fixed lists take no one else
            if ch in lists[n]:
                added = True
                continue
            lists[n].append(ch)
            added = True
        return added

    # Fixed and prefixed characters also stand in the lists of their other
    # traditional forms (干 in 3, 11 and 13).
    for ch in sorted(required, key=gbk):
        place(ch)
    members = len(placed)
    for ch in pool:
        if members >= MEMBERS:
            break
        if place(ch):
            placed.add(ch)
            members += 1

    # Members after the fixed beginning of each list follow in GBK order.
    for n in LIST_COUNTS:
        head = FIXED.get(n, PREFIX.get(n, ""))
        rest = sorted({ch for ch in lists[n][len(head):] if ch not in head}, key=gbk)
        lists[n] = list(head) + rest

    value = {}
    for n in LIST_COUNTS:
        for ch in lists[n]:
            value[ch] = n
    wrong = {ch: (want, value.get(ch)) for ch, want in TELLING.items() if value.get(ch) != want}
    if wrong:
        raise SystemExit(f"report lists miss telling values: {wrong}")
    return lists
