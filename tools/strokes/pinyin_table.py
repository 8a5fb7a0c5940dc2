"""Builds the pinyin table and the general stroke table, which share one key
set: the characters of GBK that Unihan gives both a stroke count and a
Mandarin reading, in GBK code order.

Readings come from the first Unihan field that has any, in the order
kXHC1983, kTGHZ2013, kMandarin, kHanyuPinyin, each field's readings in its
own order. Tone marks stay; a marked letter that GBK's pinyin letters lack
(ḿ, ǹ, ế, ê̄ ...) keeps its base letter.
"""

import unicodedata

from sources import gbk

READING_FIELDS = ("kXHC1983", "kTGHZ2013", "kMandarin", "kHanyuPinyin")

# Characters read fen or en that the table leaves to the pinyin service.
NO_ENTRY = "芬酚吩氛分纷坟焚汾粉份忿愤粪嗯瀵棼鲼鼢"

# Where the reading written first is not the one the dictionaries put first.
READING_ORDER = {
    "张": ["zhàng", "zhāng"],
    "中": ["zhòng", "zhōng"],
}

# A character of Japanese origin that the naming tradition reads by its
# syllables, written with blanks between them; Unihan's reading follows.
SYLLABLE_READINGS = {
    "丆": ["mo ye o ne", "hǎn"],
}

# A character that GBK cannot hold, written as the two characters it is
# composed of (the dental term 牙合, U+2C317): kept as a key of its own.
COMPOSED_KEYS = {
    "牙合": ("hé", 10),
}


def readings_of(field, value):
    """The readings of one Unihan reading field, in order."""
    out = []
    for item in value.split():
        reading_part = item.rsplit(":", 1)[-1]
        out.extend(r for r in reading_part.split(",") if r)
    return out


def to_gbk_letters(reading):
    """Keeps the tone-marked letters GBK has; folds the rest to base letters."""
    out = []
    for ch in unicodedata.normalize("NFC", reading):
        if gbk(ch) is not None:
            out.append(ch)
            continue
        for part in unicodedata.normalize("NFD", ch):
            if unicodedata.combining(part):
                continue
            if gbk(part) is not None:
                out.append(part)
    # Base letter plus a dropped mark may still compose to a GBK letter (ê̄ → ê).
    return unicodedata.normalize("NFC", "".join(out))


def first_field_readings(unihan, ch):
    for field in READING_FIELDS:
        value = unihan[field].get(ch)
        if value:
            seen = []
            for r in readings_of(field, value):
                r = to_gbk_letters(r)
                if r and r not in seen:
                    seen.append(r)
            if seen:
                return seen
    return []


def build(unihan, rule):
    """[(key, readings, plain strokes)] in GBK code order."""
    rows = []
    for ch in sorted(unihan["kTotalStrokes"], key=ord):
        code = gbk(ch)
        if code is None or len(code) != 2 or ch in NO_ENTRY:
            continue
        if not "\u3400" <= ch <= "\u9fff":
            continue  # compatibility ideographs: GBK maps them elsewhere
        readings = (READING_ORDER.get(ch) or SYLLABLE_READINGS.get(ch)
                    or first_field_readings(unihan, ch))
        strokes = rule.plain(ch)
        if not readings or strokes is None:
            continue
        rows.append((ch, readings, strokes))
    for key, (reading, strokes) in COMPOSED_KEYS.items():
        rows.append((key, [reading], strokes))
    rows.sort(key=lambda row: gbk(row[0]))
    return rows
