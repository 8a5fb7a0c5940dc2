#!/usr/bin/env python3
"""The README's data table and the Debian copyright file, both from
packaging/data_sources.tsv, and a check that the two agree.

    python3 packaging/data_sources.py copyright OUT     write the DEP-5 file
    python3 packaging/data_sources.py readme README.md  rewrite the README's table
    python3 packaging/data_sources.py check README.md COPYRIGHT

`check` reads the table as it stands in the README (not as the TSV would
write it): every row must name a source of the TSV, and every file of that
source must be covered by a Files paragraph of COPYRIGHT with that source's
holders and licence. It fails, too, when the README's table is not the one the
TSV writes, so an edit to either side alone is caught.
"""
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
TSV = HERE / "data_sources.tsv"
LICENCES = HERE / "copyright-licences"
BEGIN = "<!-- data table: written by packaging/data_sources.py from packaging/data_sources.tsv -->"
END = "<!-- end of data table -->"
FIELDS = ("key", "table", "source", "generator", "files", "copyright", "licence", "comment")


def read_sources():
    rows = []
    for number, line in enumerate(TSV.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        values = line.split("\t")
        if len(values) != len(FIELDS):
            sys.exit(f"{TSV}:{number}: {len(values)} fields, {len(FIELDS)} expected")
        row = dict(zip(FIELDS, values))
        row["files"] = row["files"].split()
        row["copyright"] = row["copyright"].split("|")
        rows.append(row)
    return rows


def readme_table(rows):
    lines = ["| Table | Source | Generator | Licence |", "|---|---|---|---|"]
    for row in rows:
        lines.append(f"| {row['table']} | {row['source']} | {row['generator']} | {row['licence']} |")
    return "\n".join(lines)


def wrap(text, width=78, indent=" "):
    """DEP-5 continuation lines: words filled to `width`, each line indented."""
    lines, line = [], ""
    for word in text.split():
        if line and len(line) + 1 + len(word) > width - len(indent):
            lines.append(line)
            line = word
        else:
            line = f"{line} {word}" if line else word
    if line:
        lines.append(line)
    return lines


def copyright_text(rows):
    out = [
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
        "Upstream-Name: Velmora",
        "Comment: The tables built into the programs are generated from the sources",
        " named below; the project's README lists them with their generators. Our",
        " own code and texts are under GPL-3+; the tables derived from the",
        " ChineseNames figures carry that dataset's terms (GPL-3 and CC BY-NC-SA),",
        " which restrict the programs as shipped to non-commercial use.",
        "",
        "Files: *",
        "Copyright: 2026 The Velmora developers",
        "License: GPL-3+",
    ]
    for row in rows:
        out.append("")
        files = wrap(" ".join(row["files"]), width=72)
        out.append("Files: " + files[0])
        out.extend(" " + line for line in files[1:])
        out.append("Copyright: " + row["copyright"][0])
        out.extend(" " + holder for holder in row["copyright"][1:])
        out.append("License: " + row["licence"])
        if row["comment"]:
            comment = wrap(row["comment"], width=70)
            out.append("Comment: " + comment[0])
            out.extend(" " + line for line in comment[1:])
    licences = [line for line in LICENCES.read_text(encoding="utf-8").splitlines() if not line.startswith("#")]
    return "\n".join(out) + "\n\n" + "\n".join(licences).strip("\n") + "\n"


def readme_rows(readme):
    """The cells of the data table as the README has it."""
    text = readme.read_text(encoding="utf-8")
    if BEGIN not in text or END not in text:
        sys.exit(f"{readme}: the data table's markers are missing")
    block = text[text.index(BEGIN) + len(BEGIN):text.index(END)]
    rows = []
    for line in block.strip().splitlines()[2:]:
        cells = [cell.strip() for cell in line.strip().strip("|").split(" | ")]
        rows.append(cells)
    return text, block, rows


def copyright_paragraphs(text):
    """[(files, holders text, licence)] of the Files paragraphs."""
    paragraphs = []
    for paragraph in text.split("\n\n"):
        fields, name = {}, None
        for line in paragraph.splitlines():
            if line.startswith(" ") and name:
                fields[name] += " " + line.strip()
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        if "Files" in fields:
            paragraphs.append((fields["Files"].split(), fields.get("Copyright", ""), fields.get("License", "")))
    return paragraphs


def check(readme, copyright_file):
    rows = read_sources()
    by_table = {row["table"]: row for row in rows}
    text, block, cells = readme_rows(readme)
    paragraphs = copyright_paragraphs(copyright_file.read_text(encoding="utf-8"))
    faults = []
    if not cells:
        faults.append("the README's data table has no rows")
    for row_cells in cells:
        row = by_table.get(row_cells[0])
        if row is None:
            faults.append(f"README row '{row_cells[0]}' names no source of {TSV.name}")
            continue
        for path in row["files"]:
            if not (HERE.parent / path).exists():
                faults.append(f"{path} ({row['key']}) is not in the source tree: update {TSV.name}")
            covering = [p for p in paragraphs if path in p[0]]
            if not covering:
                faults.append(f"{path} ({row['key']}) is in no Files paragraph of the copyright file")
                continue
            files, holders, licence = covering[-1]
            if licence.split("\n")[0] != row["licence"]:
                faults.append(f"{path}: licence '{licence}' in the copyright file, '{row['licence']}' in the README")
            for holder in row["copyright"]:
                if holder not in holders:
                    faults.append(f"{path}: the copyright file does not name {holder}")
    if block.strip() != readme_table(rows):
        faults.append(f"the README's data table is not the one {TSV.name} gives "
                      "(python3 packaging/data_sources.py readme README.md)")
    for fault in faults:
        print(f"data sources: {fault}", file=sys.stderr)
    return 1 if faults else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "copyright":
        pathlib.Path(argv[2]).write_text(copyright_text(read_sources()), encoding="utf-8")
        return 0
    if len(argv) == 3 and argv[1] == "readme":
        readme = pathlib.Path(argv[2])
        text, block, _ = readme_rows(readme)
        readme.write_text(text.replace(BEGIN + block + END, BEGIN + "\n" + readme_table(read_sources()) + "\n" + END),
                          encoding="utf-8")
        return 0
    if len(argv) == 4 and argv[1] == "check":
        return check(pathlib.Path(argv[2]), pathlib.Path(argv[3]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
