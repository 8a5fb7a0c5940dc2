"""Readers for the public sources behind the stroke and pinyin tables.

Unihan 15.0 and CJKRadicals.txt come from Debian's unicode-data package,
the simplified-to-traditional character table from libopencc-data (turned
into text with opencc_dict), the given-name figures and the Kangxi
cross-check list from the project's shared data folder. Only the Python
standard library is used, so the tables can be rebuilt on any Debian box
after scripts/setup-generators.sh. Every input is checked against its pin
in tools/pinned_inputs.tsv before it is read.
"""

import bz2
import csv
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from pinned_inputs import verify  # noqa: E402

UNICODE_DIR = os.environ.get("VELMORA_UNICODE_DIR", "/usr/share/unicode")
OPENCC_DIR = os.environ.get("VELMORA_OPENCC_DIR", "/usr/share/opencc")
REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SHARED_DATA = os.environ.get("VELMORA_SHARED_DATA",
                             os.path.join(REPO_ROOT, "..", "shared", "data"))

UNIHAN_FIELDS = (
    "kRSKangXi", "kTotalStrokes",
    "kXHC1983", "kTGHZ2013", "kMandarin", "kHanyuPinyin", "kHanyuPinlu",
)


def read_unihan(fields=UNIHAN_FIELDS):
    """{field: {character: raw value}} for the requested Unihan fields."""
    wanted = set(fields)
    table = {f: {} for f in fields}
    for name in sorted(os.listdir(UNICODE_DIR)):
        if not (name.startswith("Unihan_") and name.endswith(".txt.bz2")):
            continue
        with bz2.open(verify("strokes", os.path.join(UNICODE_DIR, name)), "rt", encoding="utf-8") as f:
            for line in f:
                if not line.startswith("U+"):
                    continue
                code, field, value = line.rstrip("\n").split("\t", 2)
                if field in wanted:
                    table[field][chr(int(code[2:], 16))] = value
    return table


def read_radicals():
    """{Kangxi radical number: its full form as a unified ideograph}."""
    full = {}
    with open(verify("strokes", os.path.join(UNICODE_DIR, "CJKRadicals.txt")), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            number, _radical, ideograph = [p.strip() for p in line.split(";")]
            if number.endswith("'"):
                continue  # simplified radical forms; the full form is wanted
            full[int(number)] = chr(int(ideograph, 16))
    return full


def read_opencc_characters():
    """{simplified character: [traditional forms in OpenCC's order]}."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "STCharacters.txt")
        subprocess.run(["opencc_dict", "-i", verify("strokes", os.path.join(OPENCC_DIR, "STCharacters.ocd2")),
                        "-o", out, "-f", "ocd2", "-t", "text"], check=True)
        mapping = {}
        with open(out, encoding="utf-8") as f:
            for line in f:
                key, _, values = line.rstrip("\n").partition("\t")
                if len(key) == 1 and values:
                    mapping[key] = values.split(" ")
    return mapping


def read_given_name_counts():
    """{character: national given-name count}: only a ranking figure."""
    path = verify("strokes", os.path.join(SHARED_DATA, "given-names", "chinesenames-givenname.csv"))
    counts = {}
    with open(path, encoding="utf-8-sig") as f:
        for row in csv.DictReader(f):
            counts[row["character"]] = int(row["n.male"]) + int(row["n.female"])
    return counts


def read_kangxi_crosscheck():
    """{character: strokes} of the MIT kangxi-strokecount list."""
    path = verify("strokes", os.path.join(SHARED_DATA, "strokes", "kangxi-strokecount.csv"))
    counts = {}
    with open(path, encoding="utf-8-sig", newline="") as f:
        lines = f.read().splitlines()
    # A licence note precedes the column header.
    start = next(i for i, line in enumerate(lines) if line.startswith("CodePoint,"))
    for row in csv.DictReader(lines[start:]):
        try:
            counts[row["Character"]] = int(row["Strokes"])
        except (KeyError, ValueError):
            continue
    return counts


def pinlu_frequency(value):
    """Sum of the kHanyuPinlu frequencies ("de5(75596) di4(157)")."""
    total = 0
    for part in value.split():
        if "(" in part:
            total += int(part[part.index("(") + 1:part.index(")")])
    return total


def gbk(ch):
    """The GBK bytes of a character, or None."""
    try:
        return ch.encode("gbk")
    except UnicodeEncodeError:
        return None


def gb2312_level(ch):
    """1 or 2 for the two levels of GB2312's hanzi, else 0."""
    try:
        b = ch.encode("gb2312")
    except UnicodeEncodeError:
        return 0
    if len(b) != 2 or b[0] < 0xB0:
        return 0
    return 1 if b[0] <= 0xD7 else 2


def write_table(path, generator, description, lines):
    """Writes a data file with the standard header, byte-stable."""
    header = [
        f"# {description}",
        f"# Written by {generator}: generated, do not edit.",
    ]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(header + list(lines)) + "\n")
