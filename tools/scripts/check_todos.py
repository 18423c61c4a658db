#!/usr/bin/env python3
"""Fails on a TODO(feature) tag that names no feature of src/app/features.inc, built or planned, as that list spells it."""
import re
import sys
from pathlib import Path

FOLDERS = ("src", "devserver", "tools", "tests", "bench", "fuzz", "proto", "cmake", "docs")
SUFFIXES = {".h", ".cpp", ".py", ".sh", ".cmake", ".proto", ".txt", ".md"}
LISTED = re.compile(r"^\s*TARVO_(?:FEATURE|FEATURE_IN|PLANNED)\((\w+)[,)]", re.MULTILINE)
# The word is put together, so that this line is not read as a tag of its own.
WORD = "TO" + "DO"
TAG = re.compile(r"\b" + WORD + r"\(([^)]*)\)")
PLACEHOLDER = re.compile(r"<\w+>")


def features(root):
    return set(LISTED.findall((root / "src/app/features.inc").read_text()))


def spelt(name):
    return name.replace("_", "").lower()


def problems(root):
    known = features(root)
    by_spelling = {spelt(name): name for name in known}
    files = (path for folder in FOLDERS for path in sorted((root / folder).rglob("*")) if path.suffix in SUFFIXES)
    for path in (path for path in files if path.name not in ("check_todos.py", "test_check_todos.py")):
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            for tag in TAG.findall(line):
                if tag in known or PLACEHOLDER.fullmatch(tag):
                    continue
                place = f"{path.relative_to(root)}:{number}: TODO({tag})"
                if spelt(tag) in by_spelling:
                    yield f"{place} is spelt {by_spelling[spelt(tag)]} in src/app/features.inc: write TODO({by_spelling[spelt(tag)]})"
                else:
                    yield (f"{place} names no feature of src/app/features.inc: use its name there, or add a line"
                           f" TARVO_PLANNED({tag}) if it is a feature still to be built")


if __name__ == "__main__":
    sys.exit("\n".join(problems(Path(__file__).resolve().parents[2])) or None)
