#!/usr/bin/env python3
"""Fails on a text key that the code names but res/texts lacks, even where no test or journey reaches it."""
import json
import re
import sys
from pathlib import Path

USE = re.compile(r'\b(?:tr|refuse)\(\s*"(\w+)"\s*[,)]')


def problems(root):
    files_by_key = {}
    for file in sorted((root / "res/texts").glob("*.json")):
        for key, _ in json.loads(file.read_text(), object_pairs_hook=list):
            if key in files_by_key:
                yield f"res/texts/{file.name}: {key} is already in {files_by_key[key]}"
            files_by_key[key] = file.name
    for source in sorted([*(root / "src").rglob("*.h"), *(root / "src").rglob("*.cpp")]):
        code = re.sub(r"^\s*//.*", "", source.read_text(), flags=re.MULTILINE)
        for key in sorted(set(USE.findall(code)) - files_by_key.keys()):
            yield f"{source.relative_to(root)}: there is no text {key}"


if __name__ == "__main__":
    sys.exit("\n".join(problems(Path(__file__).resolve().parents[2])) or None)
