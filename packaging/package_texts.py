#!/usr/bin/env python3
"""The package's changelog and AppStream metainfo, from the templates in
packaging/. The metainfo's release notes are taken from the changelog, so the
two tell the same story.

    python3 package_texts.py changelog TEMPLATE OUT MAINTAINER
    python3 package_texts.py metainfo TEMPLATE CHANGELOG OUT [PUBLIC_URL]

PUBLIC_URL is the project's public address. The metainfo names a homepage and
screenshot addresses only when it is given (AppStream wants web addresses for
both); the screenshots are those of docs/screenshots, to be published under
PUBLIC_URL/screenshots/.
"""
import email.utils
import html
import pathlib
import re
import sys

# The screenshots a software centre shows, the first as the default.
SCREENSHOTS = (
    ("finder.png", "The finder: names ranked with a reason for every point"),
    ("favourites.png", "Favourites kept with a star"),
    ("compare.png", "Kept names compared side by side"),
    ("evaluation.png", "The evaluation report of a name, with its insights"),
    ("generation.png", "Given names drawn for a family name"),
)

ENTRY_HEAD = re.compile(r"^velmora \((?P<version>[^)]+)\) ")
ENTRY_TAIL = re.compile(r"^ -- .+>  (?P<date>.+)$")


def changelog(template, out, maintainer):
    text = pathlib.Path(template).read_text(encoding="utf-8").replace("@VELMORA_MAINTAINER@", maintainer)
    pathlib.Path(out).write_text(text, encoding="utf-8")


def releases(changelog_path):
    """[(version, ISO date, [item])] of the changelog, newest first."""
    entries, current, item = [], None, None
    for line in pathlib.Path(changelog_path).read_text(encoding="utf-8").splitlines():
        head = ENTRY_HEAD.match(line)
        tail = ENTRY_TAIL.match(line)
        if head:
            current = {"version": head["version"], "items": []}
        elif tail and current:
            date = email.utils.parsedate_to_datetime(tail["date"]).date().isoformat()
            entries.append((current["version"], date, current["items"]))
            current = None
        elif current and line.startswith("  * "):
            item = line[4:].strip()
            current["items"].append(item)
        elif current and line.startswith("    ") and current["items"]:
            current["items"][-1] += " " + line.strip()
    return entries


def metainfo(template, changelog_path, out, public_url=""):
    release_xml = []
    for version, date, items in releases(changelog_path):
        release_xml.append(f'    <release version="{html.escape(version)}" date="{date}">')
        release_xml.append("      <description>")
        release_xml.append("        <ul>")
        release_xml.extend(f"          <li>{html.escape(item, quote=False)}</li>" for item in items)
        release_xml.append("        </ul>")
        release_xml.append("      </description>")
        release_xml.append("    </release>")
    urls, shots = "", ""
    public_url = public_url.rstrip("/")
    if public_url:
        urls = f'  <url type="homepage">{html.escape(public_url)}/</url>\n'
        lines = ["  <screenshots>"]
        for index, (name, caption) in enumerate(SCREENSHOTS):
            kind = ' type="default"' if index == 0 else ""
            lines.append(f"    <screenshot{kind}>")
            lines.append(f"      <caption>{html.escape(caption)}</caption>")
            lines.append(f"      <image>{html.escape(public_url)}/screenshots/{name}</image>")
            lines.append("    </screenshot>")
        lines.append("  </screenshots>")
        shots = "\n".join(lines) + "\n"
    text = pathlib.Path(template).read_text(encoding="utf-8")
    text = text.replace("@VELMORA_URLS@", urls).replace("@VELMORA_SCREENSHOTS@", shots)
    text = text.replace("@VELMORA_RELEASES@", "\n".join(release_xml) + "\n")
    pathlib.Path(out).write_text(text, encoding="utf-8")


def main(argv):
    if len(argv) == 5 and argv[1] == "changelog":
        changelog(*argv[2:])
        return 0
    if len(argv) in (5, 6) and argv[1] == "metainfo":
        metainfo(*argv[2:])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
