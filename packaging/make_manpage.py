#!/usr/bin/env python3
"""The manual page of velmora-cli, written from the program's own --help and
the --help of each of its commands, so that the page cannot tell another
story than the program. packaging/velmora-cli.1.extra adds what help texts do
not hold (examples, notes); it is roff, appended as it is.

    python3 make_manpage.py write VELMORA_CLI EXTRA OUT VERSION DATE
    python3 make_manpage.py check VELMORA_CLI EXTRA MANPAGE

`check` fails when the page misses a command, an option, an exit code or a
file the help names, or when the page is not what the help writes now.
"""
import re
import subprocess
import sys

ENTRY = re.compile(r"^  (\S.*?)(?:\s{2,}(\S.*))?$")
CONTINUATION = re.compile(r"^\s{3,}(\S.*)$")
HEADER = re.compile(r"^(\S[^:]*):$")


def run_help(program, *command):
    result = subprocess.run([program, *command, "--help"], capture_output=True, text=True, check=False,
                            env={"LC_ALL": "C.UTF-8", "PATH": "/usr/bin:/bin"})
    if result.returncode != 0:
        sys.exit(f"make_manpage: {program} {' '.join(command)} --help exited {result.returncode}")
    return result.stdout


def parse_help(text):
    """{'description': [lines], 'usage': str, 'sections': [(title, [(name, [desc lines])])], 'after': [lines]}"""
    description, usage, sections, after = [], "", [], []
    current = None
    for line in text.splitlines():
        if not usage:
            if line.startswith("Usage: "):
                usage = line[len("Usage: "):].strip()
            elif line.strip():
                description.append(line.strip())
            continue
        header = HEADER.match(line)
        if header:
            current = (header[1], [])
            sections.append(current)
            continue
        if not line.strip():
            continue
        continuation = CONTINUATION.match(line)
        if current and continuation and current[1]:
            current[1][-1][1].append(continuation[1])
            continue
        entry = ENTRY.match(line)
        if current and entry:
            current[1].append((entry[1], [entry[2]] if entry[2] else []))
            continue
        current = None
        after.append(line.strip())
    return {"description": description, "usage": usage, "sections": sections, "after": after}


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def entries(out, items, bold=True):
    for name, lines in items:
        out.append(".TP")
        out.append((".B " if bold else "") + roff(name))
        if lines:
            out.append(roff(lines[0]))
            for line in lines[1:]:
                out.append(".br")
                out.append(roff(line))


def manpage(program, extra, version, date):
    top = parse_help(run_help(program))
    sections = dict(top["sections"])
    commands = sections.get("Subcommands", [])
    out = [
        f'.TH VELMORA\\-CLI 1 "{date}" "Velmora {version}" "User Commands"',
        ".\\\" Written by packaging/make_manpage.py from velmora-cli --help; do not edit.",
        ".SH NAME",
        "velmora\\-cli \\- " + roff(re.sub(r"^Velmora: ", "", top["description"][0] if top["description"] else "")),
        ".SH SYNOPSIS",
        ".B velmora\\-cli",
        ".I command",
        ".RI [ options ]",
        ".SH DESCRIPTION",
    ]
    out.extend(roff(line) for line in top["description"][1:])
    out.append("velmora\\-cli answers what the desktop program velmora answers, as text or, with \\fB\\-\\-json\\fP, as "
               "JSON for scripts. Text is read and written as UTF\\-8.")
    out.append("Commands: " + ", ".join(f"\\fB{roff(name)}\\fP" for name, _ in commands) + ".")
    out.append("Each takes \\fB\\-\\-help\\fP; the sections below repeat those texts.")
    out.append(".SH OPTIONS")
    entries(out, sections.get("Options", []))
    out.append(".SH COMMANDS")
    for name, summary in commands:
        sub = parse_help(run_help(program, name))
        out.append(f".SS {roff(name)}")
        out.append(".nf")
        out.append(roff(sub["usage"]))
        out.append(".fi")
        out.append(".PP")
        for line in sub["description"] or summary:
            out.append(roff(line))
        for title, items in sub["sections"]:
            if sections.get(title) == items:
                continue  # the program-wide exit codes and files, said once below
            out.append(".PP")
            out.append(f"\\fI{roff(title)}\\fP")
            entries(out, items)
        for line in sub["after"]:
            out.append(".PP")
            out.append(roff(line))
    named = {"Exit codes": "EXIT STATUS", "Files": "FILES"}
    for title, items in top["sections"]:
        if title in named:
            out.append(f".SH {named[title]}")
            entries(out, items)
    if top["after"]:
        out.append(".SH NOTES")
        out.extend(roff(line) for line in top["after"])
    with open(extra, encoding="utf-8") as f:
        out.append(f.read().rstrip("\n"))
    return "\n".join(out) + "\n"


def plain(page):
    """The page's words as a reader sees them: roff escapes and requests gone."""
    text = page.replace("\\-", "-").replace("\\e", "\\").replace("\\&", "")
    text = re.sub(r"\\f[BIRP]", "", text)
    return "\n".join(re.sub(r"^\.(?:B|I|RI|SS|SH|TP|PP|br|nf|fi)\b ?", "", line) for line in text.splitlines())


def check(program, extra, path):
    with open(path, encoding="utf-8") as f:
        page = f.read()
    text = plain(page)
    faults = []
    top = parse_help(run_help(program))
    wanted = [("", top)]
    for name, _ in dict(top["sections"]).get("Subcommands", []):
        if f"\n{name}\n" not in "\n" + "\n".join(line for line in page.splitlines() if line.startswith(".SS ")) \
                .replace(".SS ", "") + "\n":
            faults.append(f"command {name} has no section")
        wanted.append((name, parse_help(run_help(program, name))))
    for command, parsed in wanted:
        for title, items in parsed["sections"]:
            for item, lines in items:
                for piece in [item] + lines:
                    if piece not in text:
                        where = f"{command} " if command else ""
                        faults.append(f"{where}{title}: '{piece}' is not in the page")
    match = re.match(r'\.TH \S+ 1 "([^"]*)" "Velmora ([^"]*)"', page)
    if not match or page != manpage(program, extra, match[2], match[1]):
        faults.append("the page is not the one the help writes now")
    for fault in faults:
        print(f"make_manpage: {path}: {fault}", file=sys.stderr)
    return 1 if faults else 0


def main(argv):
    if len(argv) == 7 and argv[1] == "write":
        _, _, program, extra, out, version, date = argv
        page = manpage(program, extra, version, date)
        with open(out, "w", encoding="utf-8") as f:
            f.write(page)
        return 0
    if len(argv) == 5 and argv[1] == "check":
        return check(argv[2], argv[3], argv[4])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
