#!/usr/bin/env python3
"""Fails on a text key that the code names but res/texts lacks, even where no test or journey reaches it, and on a
card's stat that a layout names otherwise than the text table does, or spells the American way."""
import json
import re
import sys
from pathlib import Path

USE = re.compile(r'\b(?:tr|refuse)\(\s*"(\w+)"\s*[,)]')
# A stat row of a layout: its label, and the node it names (Text_Arm) or the row's key (Arm).
STAT_ROW = re.compile(r'<\w+ (?=[^>]*label="([^"]+)")(?=[^>]*(?:key|text-name)="(?:Text_)?(\w+)")')
STAT_TEXTS = {"Hp": "HP", "Arm": "ARM", "Armp": "ARMP", "Crit": "CRITCHANCE", "CritResist": "CRITRESIST",
              "Hit": "HIT", "Dodge": "DODGE"}
AMERICAN = re.compile(r"\b[Aa]rmor\b")


def problems(root):
    files_by_key = {}
    for file in sorted((root / "res/texts").glob("*.json")):
        for key, _ in json.loads(file.read_text(), object_pairs_hook=list):
            if key in files_by_key:
                yield f"res/texts/{file.name}: {key} is already in {files_by_key[key]}"
            files_by_key[key] = file.name
    yield from stat_names(root)
    for source in sorted([*(root / "src").rglob("*.h"), *(root / "src").rglob("*.cpp")]):
        code = re.sub(r"^\s*//.*", "", source.read_text(), flags=re.MULTILINE)
        for key in sorted(set(USE.findall(code)) - files_by_key.keys()):
            yield f"{source.relative_to(root)}: there is no text {key}"


def stat_names(root):
    texts = json.loads((root / "res/texts/units.json").read_text())
    for layout in sorted((root / "res/UI_csd0").rglob("*.xml")):
        words = layout.read_text()
        for label, node in STAT_ROW.findall(words):
            name = texts.get(f"HERO_PROPERTY_FIELD_{STAT_TEXTS.get(node, '')}")
            if name and label.lower() != name.lower():
                yield f"{layout.relative_to(root)}: the stat {name} is labelled {label}"
    for file in sorted([*(root / "res/texts").glob("*.json"), *(root / "res/UI_csd0").rglob("*.xml")]):
        if AMERICAN.search(file.read_text()):
            yield f"{file.relative_to(root)}: armour is spelt the American way"


if __name__ == "__main__":
    sys.exit("\n".join(problems(Path(__file__).resolve().parents[2])) or None)
