#!/usr/bin/env python3
"""Checks knowledge/data/recent_names.txt, the most given names of the
national name reports (公安部户政管理研究中心, 《全国姓名报告》).

    python3 tools/popularity/check_recent.py

Each row: year, sex (m or f), rank, a two-character given name, the report's
title. Every year listed holds ranks 1 to 10 for both sexes, once each, no
name twice; the title is the one of the row's year; and each year is one of
READ below, where we read its figures and noted the page. A year comes in
only when a page states the ranks plainly.

The reports compare each year's list with the year before ("与2019年相比 …
进入前十"). Those statements, noted in CLAIMS, are checked against the rows
of both years: a slip in copying one year shows as a disagreement with the
next.

Only the standard library is used, so CI can run it.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLE = ROOT / "knowledge" / "data" / "recent_names.txt"

DIGITS = "〇一二三四五六七八九"

# Where each year's ranks were read (pages quoting the report's own text).
# 2022 and 2023 are not here: the pages found hold no national report for
# them, only the lists of single cities' police (无锡, 佛山, 烟台 ...),
# which are no national figures.
READ = {
    2018: ["http://yulew.net/ysdt/Print.asp?ArticleID=22332",
           "https://www.kuaisoft.com/mns/at_22030.html"],
    2019: ["https://www.kuaisoft.com/mns/at_22030.html"],
    2020: ["https://cn.ntdtv.com/gb/2021/02/08/a103049532.html",
           "http://www.xtsnhl.com/article/5794.html",
           "https://www.ettoday.net/news/20210208/1916839.htm"],
    2021: ["https://m.yybnet.net/chengdu/news/202201/11730710.html",
           "https://chinesefood8.com/9754.html",
           "http://j.people.com.cn/n3/2022/0126/c94475-9949874.html"],
}

# The reports' comparisons with the year before: (year, sex, kind, names).
# "new": the names the report says entered the top ten that year (so none
# was in the year before's ten); "kept": names it says stayed (so each was).
CLAIMS = [
    # 《二〇一九年全国姓名报告》 as quoted at kuaisoft.com: 铭泽, 子墨, 子睿
    # and 梓睿 entered the boys' ten.
    (2019, "m", "new", "铭泽 子墨 子睿 梓睿"),
    # 《二〇二〇年全国姓名报告》: 奕辰 entered for the first time, 亦辰, 宇辰
    # and 亦宸 too; 一诺, 依诺, 欣怡 stayed the first three girls' names and
    # 语桐, 可欣, 语汐, 梦瑶 entered.
    (2020, "m", "new", "奕辰 亦辰 宇辰 亦宸"),
    (2020, "f", "kept", "一诺 依诺 欣怡"),
    (2020, "f", "new", "语桐 可欣 语汐 梦瑶"),
    # 《二〇二一年全国姓名报告》: besides 浩宇, 奕辰 and 宇轩 the boys' names
    # are new; 若汐, 艺涵, 苡沫 entered the girls' ten.
    (2021, "m", "kept", "浩宇 奕辰 宇轩"),
    (2021, "f", "new", "若汐 艺涵 苡沫"),
]


def title_of(year):
    return "《" + "".join(DIGITS[int(d)] for d in str(year)) + "年全国姓名报告》"


def read_rows(text):
    rows, problems = [], []
    for number, line in enumerate(text.splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 5:
            problems.append(f"line {number}: five tab-separated fields expected")
            continue
        year, sex, rank, name, source = fields
        if not re.fullmatch(r"20\d\d", year) or sex not in ("m", "f") or not re.fullmatch(r"[1-9]|10", rank):
            problems.append(f"line {number}: year, sex (m/f) and rank 1-10 expected")
            continue
        if not re.fullmatch(r"[\u4e00-\u9fff]{2}", name):
            problems.append(f"line {number}: a two-character given name expected")
            continue
        if source != title_of(int(year)):
            problems.append(f"line {number}: source {source} is not {title_of(int(year))}")
        rows.append((int(year), sex, int(rank), name))
    return rows, problems


def check(text):
    rows, problems = read_rows(text)
    lists = {}
    for year, sex, rank, name in rows:
        lists.setdefault((year, sex), {}).setdefault(rank, []).append(name)
    for year in sorted({year for year, _sex in lists}):
        if year not in READ:
            problems.append(f"{year}: no page noted where its figures were read")
        for sex in ("m", "f"):
            ranks = lists.get((year, sex), {})
            if sorted(ranks) != list(range(1, 11)) or any(len(names) != 1 for names in ranks.values()):
                problems.append(f"{year} {sex}: ranks 1 to 10, once each, expected")
            names = [n for names in ranks.values() for n in names]
            if len(set(names)) != len(names):
                problems.append(f"{year} {sex}: a name listed twice")
    for year, sex, kind, names in CLAIMS:
        now = {n for names_ in lists.get((year, sex), {}).values() for n in names_}
        before = {n for names_ in lists.get((year - 1, sex), {}).values() for n in names_}
        if not now:
            continue  # a year not in the table is checked by nothing
        for name in names.split():
            if name not in now:
                problems.append(f"{year} {sex}: the report names {name}, the table does not")
            elif before and (name in before) != (kind == "kept"):
                problems.append(f"{year} {sex}: the report says {name} is {kind} against {year - 1}")
    return problems


# Faults the check must find, each in a copy of a small table.
SELF_TEST = [
    ("rank missing", lambda t: t.replace("2020\tm\t10\t亦宸", "2020\tm\t11\t亦宸")),
    ("wrong title", lambda t: t.replace("2020\tf\t1\t一诺\t《二〇二〇年", "2020\tf\t1\t一诺\t《二〇二一年")),
    ("copy slip against a claim", lambda t: t.replace("2019\tm\t6\t子墨", "2019\tm\t6\t宇辰")),
    ("name twice", lambda t: t.replace("2018\tf\t9\t可馨", "2018\tf\t9\t梓涵")),
]


def main():
    text = TABLE.read_text(encoding="utf-8")
    problems = check(text)
    for why, spoil in SELF_TEST:
        spoilt = spoil(text)
        if spoilt == text:
            problems.append(f"self-test '{why}': the fixture row is gone from the table")
        elif not check(spoilt):
            problems.append(f"self-test '{why}': the fault went unnoticed")
    for problem in problems:
        print(f"{TABLE.relative_to(ROOT)}: {problem}", file=sys.stderr)
    if problems:
        sys.exit(1)
    years = sorted({year for year, *_ in read_rows(text)[0]})
    print(f"{TABLE.relative_to(ROOT)}: {len(years)} years ({', '.join(map(str, years))}) agree with the reports")


if __name__ == "__main__":
    main()
