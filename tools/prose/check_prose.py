#!/usr/bin/env python3
"""Checks the hand-written Chinese prose files before they are committed.

The numerology table is parsed by the knowledge layer at start-up and the
three-talent page is shown as it is, so a slip in either file (a stray
separator, a missing line, a character GBK cannot hold) would only show up
as a broken table or a failed build. This script catches those slips early.

Parents read both texts about their baby's candidate names, so the script also
holds the wording to what was agreed: none of the words listed in
avoided_words.txt, no sentence said twice (the old texts were full of
copied sentences and repeated advice), and in the texts of numbers and
three-talent combinations that are not 吉, no claim of fate, health or loss
(fatalistic_phrases.txt) unless a hedge before it says it is what the
tradition holds.

Usage: python3 tools/prose/check_prose.py [repo-root]
Exit status 0 when both files are sound, 1 otherwise.
"""

import re
import sys
from pathlib import Path

LUCKY = {1, 3, 5, 6, 7, 8, 11, 13, 15, 16, 21, 23, 24, 31, 32, 33, 35, 37,
         41, 45, 47, 48, 52, 57, 61, 63, 65, 67, 68, 81}
HALF_LUCKY = {17, 18, 25, 29, 30, 38, 39, 51, 58, 71, 73, 75, 77, 78}

FIELD_SEPARATOR = "---"
RECORD_SEPARATOR = "*******"
NUMEROLOGY_START = ("第1数理---吉---聪明、多学、成功、富贵、名誉、幸福、财帛、进田。"
                    "---竹木成林、父母有荫、家庭圆满、子女多孝。---")

# Element order of every position on the three-talent page, with the last
# digits that belong to each element (odd digit, even digit).
ELEMENTS = "木火土金水"
ODD_NUMERAL = {"木": "一", "火": "三", "土": "五", "金": "七", "水": "九"}
EVEN_NUMERAL = {"木": "二", "火": "四", "土": "六", "金": "八", "水": "十"}
VERDICT_CLASSES = ("大吉", "吉", "中吉", "半吉", "吉多于凶", "凶多于吉",
                   "凶", "大凶")
# The three-talent page opens with a header for the parent; it must carry this
# line word for word (the 81 page and the report show the same line).
FRAMING = "以下内容为传统姓名学的说法，属文化参考，并非对健康或命运的预测。"

# Words that mark a claim as the tradition's, not ours. A fatalistic phrase in
# a non-吉 text needs one of these earlier in the same field.
HEDGES = ("旧说", "旧称", "古人", "相传", "老辈", "数理书", "传统", "姓名学", "老说法", "老话", "一说", "书中", "按此说",
          "照这一说法", "按这一说法", "旧书", "旧时的说法")
LUCKY_VERDICTS = ("大吉", "吉", "中吉")

SENTENCE_END = re.compile("[。！？；]")
CLAUSE_END = re.compile("[。！？；，：]")


def load_avoided_words(path, errors):
    """Returns {word: reason} from the tab-separated list."""
    words = {}
    for lineno, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        word, sep, reason = line.partition("\t")
        if not sep or not word or not reason.strip():
            errors.append(f"{path}:{lineno}: expected a word, a tab and a reason")
            continue
        words[word] = reason.strip()
    return words


def load_fatalistic_phrases(path, errors):
    """Returns {phrase: reason} from the tab-separated list."""
    return load_avoided_words(path, errors)


def unhedged(text, phrases):
    """Returns the phrases of text that no hedge precedes."""
    first_hedge = min((i for i in (text.find(h) for h in HEDGES) if i >= 0),
                      default=len(text))
    found = []
    for phrase in phrases:
        at = text.find(phrase)
        if at >= 0 and at < first_hedge:
            found.append(phrase)
    return found


class Wording:
    """Collects the sentences of one file and reports words and repeats."""

    def __init__(self, path, avoided, errors):
        self.path = path
        self.avoided = avoided
        self.errors = errors
        self.first_seen = {}

    def check(self, lineno, text):
        for word, reason in self.avoided.items():
            if word in text:
                self.errors.append(f"{self.path}:{lineno}: uses {word!r} "
                                   f"({reason})")
        # A clause said twice inside one entry is advice given twice.
        clauses = [c for c in CLAUSE_END.split(text) if len(c) >= 4]
        for i, clause in enumerate(clauses):
            if clause in clauses[:i]:
                self.errors.append(f"{self.path}:{lineno}: says {clause!r} "
                                   "twice")
        for sentence in SENTENCE_END.split(text):
            sentence = sentence.strip()
            if len(sentence) < 4:
                continue
            first = self.first_seen.setdefault(sentence, lineno)
            if first != lineno:
                self.errors.append(f"{self.path}:{lineno}: sentence "
                                   f"{sentence!r} already on line {first}")


def luck_class(n):
    if n in LUCKY:
        return "吉"
    if n in HALF_LUCKY:
        return "半吉"
    return "凶"


def gbk_size(text, where, errors):
    """Returns the GBK byte size of text; reports characters GBK lacks."""
    size = 0
    for lineno, line in enumerate(text.split("\n"), 1):
        for ch in line:
            try:
                size += len(ch.encode("gbk"))
            except UnicodeEncodeError:
                errors.append(f"{where}:{lineno}: {ch!r} (U+{ord(ch):04X}) "
                              "has no GBK encoding")
        size += 1
    return size - 1


def check_numerology(path, avoided, errors, fatalistic):
    wording = Wording(path, avoided, errors)
    text = path.read_text(encoding="utf-8")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    body_start = 0
    while body_start < len(lines) and lines[body_start].startswith("#"):
        body_start += 1
    if body_start == 0:
        errors.append(f"{path}: the header block of '#' lines is missing")
    records = lines[body_start:]
    base = body_start + 1
    if len(records) != 81:
        errors.append(f"{path}: {len(records)} records, expected 81")
    for i, record in enumerate(records):
        lineno = base + i
        n = i + 1
        if record.startswith("#"):
            errors.append(f"{path}:{lineno}: '#' line inside the records")
            continue
        if "\r" in record or RECORD_SEPARATOR in record:
            errors.append(f"{path}:{lineno}: stray CR or record separator")
        fields = record.split(FIELD_SEPARATOR)
        if len(fields) != 6:
            errors.append(f"{path}:{lineno}: {len(fields)} fields, expected 6")
            continue
        title, luck, foundation, family, health, meaning = fields
        if title != f"第{n}数理":
            errors.append(f"{path}:{lineno}: title {title!r}, "
                          f"expected '第{n}数理'")
        if luck != luck_class(n):
            errors.append(f"{path}:{lineno}: luck class {luck!r}, "
                          f"expected {luck_class(n)!r}")
        for name, field in (("基业", foundation), ("家庭", family),
                            ("健康", health), ("含义", meaning)):
            if not field.strip():
                errors.append(f"{path}:{lineno}: {name} is empty")
            elif field != field.strip():
                errors.append(f"{path}:{lineno}: {name} has blanks at an end")
            elif field[-1] not in "。！":
                errors.append(f"{path}:{lineno}: {name} does not end a "
                              "sentence")
            if "-" in field or "*" in field:
                errors.append(f"{path}:{lineno}: {name} holds '-' or '*', "
                              "which could join a separator")
        if luck != "吉":
            for name, field in (("家庭", family), ("健康", health),
                                ("含义", meaning)):
                for phrase in unhedged(field, fatalistic):
                    errors.append(f"{path}:{lineno}: {name} of a {luck} number "
                                  f"says {phrase!r} ({fatalistic[phrase]}) "
                                  "without a hedge before it")
        if "、" not in foundation or "，" in foundation:
            errors.append(f"{path}:{lineno}: 基业 should be keywords "
                          "separated by '、'")
        wording.check(lineno, "。".join((foundation, family, health,
                                        meaning)))
    if records and not records[0].startswith(NUMEROLOGY_START):
        errors.append(f"{path}:{base}: record 1 does not begin with the "
                      "fixed opening")
    # The source text as the program holds it: records joined by the record
    # separator, no separator before the first or after the last.
    source = RECORD_SEPARATOR.join(records)
    size = gbk_size(source, str(path), errors)
    print(f"{path.name}: {len(records)} records, source text {size} bytes "
          "in GBK")
    return size


def check_sancai(path, avoided, errors, fatalistic):
    wording = Wording(path, avoided, errors)
    text = path.read_text(encoding="utf-8")
    if "\r" in text:
        errors.append(f"{path}: carriage returns found; use LF line ends")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    # Blocks are separated by blank lines, so one slip stays inside its own
    # block instead of shifting every block after it. A file without blank
    # lines is read four lines at a time.
    numbered = [(lineno, line) for lineno, line in enumerate(lines, 1)]
    for lineno, line in numbered:
        if line.strip() and line != line.strip():
            errors.append(f"{path}:{lineno}: blanks at an end of the line")
    blocks = []
    if any(not line.strip() for line in lines):
        current = []
        for lineno, line in numbered + [(len(lines) + 1, "")]:
            if line.strip():
                current.append((lineno, line.strip()))
            elif current:
                blocks.append(current)
                current = []
    else:
        rows = [(lineno, line.strip()) for lineno, line in numbered]
        blocks = [rows[i:i + 4] for i in range(0, len(rows), 4)]
    # The header: every block before the first one that opens with the odd
    # digits of a combination.
    header = []
    while blocks and not all(ch in "一三五七九" for ch in blocks[0][0][1]):
        header.append(blocks.pop(0))
    header_text = "\n".join(line for block in header for _, line in block)
    if FRAMING not in header_text:
        errors.append(f"{path}: the header does not carry the line {FRAMING!r}")
    for block in header:
        for lineno, line in block:
            wording.check(lineno, line)
    if len(blocks) != 125:
        errors.append(f"{path}: {len(blocks)} blocks, expected 125")
    # Each block is checked against its own element line, and the order of
    # the element lines is checked apart, so one bad block is one report.
    classes = {}
    seen = []
    for block in blocks:
        first = block[0][0]
        if len(block) != 4:
            errors.append(f"{path}:{first}: block has {len(block)} lines, "
                          "expected 4")
            continue
        (_, odd), (_, combo), (_, even), (vline, verdict) = block
        if len(combo) != 3 or any(e not in ELEMENTS for e in combo):
            errors.append(f"{path}:{first + 1}: {combo!r} is not three "
                          "elements")
            continue
        seen.append((first + 1, combo))
        want_odd = "".join(ODD_NUMERAL[e] for e in combo)
        want_even = "".join(EVEN_NUMERAL[e] for e in combo)
        if odd != want_odd:
            errors.append(f"{path}:{first}: odd digits {odd!r}, "
                          f"expected {want_odd!r} for {combo}")
        if even != want_even:
            errors.append(f"{path}:{first + 2}: even digits {even!r}, "
                          f"expected {want_even!r} for {combo}")
        if not verdict.endswith("）") or "（" not in verdict:
            errors.append(f"{path}:{vline}: verdict does not end with a "
                          "full-width parenthesised class")
            continue
        label = verdict[verdict.rindex("（") + 1:-1]
        wording.check(vline, verdict[:verdict.rindex("（")])
        if label not in LUCKY_VERDICTS:
            for phrase in unhedged(verdict, fatalistic):
                errors.append(f"{path}:{vline}: {label} verdict says {phrase!r} "
                              f"({fatalistic[phrase]}) without a hedge before it")
        if label not in VERDICT_CLASSES:
            errors.append(f"{path}:{vline}: unknown class {label!r}")
        if len(verdict) < 12:
            errors.append(f"{path}:{vline}: verdict is too short")
        classes[label] = classes.get(label, 0) + 1
    expected = [a + b + c for a in ELEMENTS for b in ELEMENTS for c in ELEMENTS]
    found = [combo for _, combo in seen]
    for combo in expected:
        if found.count(combo) != 1:
            errors.append(f"{path}: {combo} appears {found.count(combo)} "
                          "times, expected once")
    if sorted(found) == sorted(expected) and found != expected:
        lineno, combo = next((ln, c) for (ln, c), want in zip(seen, expected)
                             if c != want)
        errors.append(f"{path}:{lineno}: {combo} is out of order")
    size = gbk_size("\n".join(lines) + "\n", str(path), errors)
    summary = ", ".join(f"{k} {v}" for k, v in sorted(classes.items()))
    print(f"{path.name}: {len(blocks)} blocks, {size} bytes in GBK "
          f"({summary})")
    return size


def check_help(path, avoided, errors, fatalistic):
    text = path.read_text(encoding="utf-8")
    size = gbk_size(text, str(path), errors)
    print(f"{path.name}: {size} bytes in GBK")


def main(argv):
    root = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parents[2]
    errors = []
    avoided = load_avoided_words(root / "tools/prose/avoided_words.txt", errors)
    fatalistic = load_fatalistic_phrases(root / "tools/prose/fatalistic_phrases.txt",
                                         errors)
    for relative, check in (("knowledge/data/numerology.txt", check_numerology),
                            ("shell/resources/sancai.txt", check_sancai),
                            ("shell/resources/help.txt", check_help)):
        path = root / relative
        if path.is_file():
            check(path, avoided, errors, fatalistic)
        else:
            errors.append(f"{path}: missing")
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        print(f"{len(errors)} problem(s) found", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
