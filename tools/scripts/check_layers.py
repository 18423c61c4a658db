#!/usr/bin/env python3
"""Fails on an include that reaches into a folder which the including folder may not use."""
import re
import sys
from pathlib import Path

MODEL_LAYERS = {"base", "config", "battle", "platform", "wire", "frame"}
MAY_INCLUDE = {
    "base": set(),
    "config": {"base"},
    "battle": {"base", "config"},
    "platform": {"base"},
    "engine": {"base", "platform"},
    "wire": {"base", "proto"},
    "frame": {"base", "config", "platform", "wire", "proto"},
    "models": MODEL_LAYERS | {"proto"},
    "ui": MODEL_LAYERS | {"proto", "engine", "models"},
    "views": MODEL_LAYERS | {"proto", "engine", "models", "ui"},
    "app": MODEL_LAYERS | {"proto", "engine", "models", "ui", "views", "devserver"},
    "devserver": {"base", "config", "battle", "wire", "proto"},
}
LAYERS = set(MAY_INCLUDE) | {"proto"}
INCLUDE = re.compile(r'\s*#\s*include\s*["<]([^">]+)[">]')


def violations(root):
    for layer, allowed in MAY_INCLUDE.items():
        folder = root / layer if layer == "devserver" else root / "src" / layer
        for source in sorted([*folder.rglob("*.h"), *folder.rglob("*.cpp")]):
            for number, line in enumerate(source.read_text().splitlines(), 1):
                match = INCLUDE.match(line)
                target = match.group(1).split("/")[0] if match else None
                if target == ".." or target in LAYERS - allowed - {layer}:
                    yield f"{source.relative_to(root)}:{number}: {layer} may not include {match.group(1)}"


if __name__ == "__main__":
    sys.exit("\n".join(violations(Path(__file__).resolve().parents[2])) or None)
