#!/usr/bin/env python3
"""Checks a generator's inputs against tools/pinned_inputs.tsv.

As a module:   import pinned_inputs; pinned_inputs.verify("strokes", path)
From a shell:  python3 tools/pinned_inputs.py package calendar libnova-dev
               python3 tools/pinned_inputs.py sha FILE   (prints its SHA-256)

verify() stops the generator (exit status 3) when the file is not pinned for
that generator or its bytes differ from the pinned SHA-256, naming the file,
the pinned source and version, and both digests. Only the standard library.
"""

import hashlib
import os
import subprocess
import sys

MANIFEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pinned_inputs.tsv")


def _rows():
    with open(MANIFEST, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 5:
                sys.exit(f"{MANIFEST}:{number}: expected 5 tab-separated fields")
            yield fields


def _pin(generator, name):
    for row in _rows():
        if row[0] == generator and row[1] == name:
            return row
    sys.stderr.write(f"{generator}: input {name} is not pinned in {MANIFEST}\n")
    sys.exit(3)


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def verify(generator, path):
    """Returns path when its bytes are the pinned ones; stops otherwise."""
    row = _pin(generator, os.path.basename(path))
    if not os.path.isfile(path):
        sys.stderr.write(f"{generator}: {path} not found (pinned: {row[2]}, {row[3]})\n")
        sys.exit(3)
    actual = sha256(path)
    if actual != row[4]:
        sys.stderr.write(
            f"{generator}: {path} is not the pinned input\n"
            f"  pinned: {row[2]}, {row[3]}, sha256 {row[4]}\n"
            f"  found:  sha256 {actual}\n"
            f"  regenerate only after reading what changed, then update {MANIFEST}\n")
        sys.exit(3)
    return path


def verify_package(generator, package):
    """Stops unless the installed Debian package has the pinned version."""
    row = _pin(generator, f"package:{package}")
    try:
        installed = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True,
                                   capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        installed = "(not installed)"
    if installed != row[3]:
        sys.stderr.write(f"{generator}: package {package} is {installed}, pinned {row[3]} ({row[2]})\n")
        sys.exit(3)


def main(argv):
    if len(argv) == 3 and argv[0] == "package":
        verify_package(argv[1], argv[2])
    elif len(argv) == 2 and argv[0] == "sha":
        print(sha256(argv[1]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
