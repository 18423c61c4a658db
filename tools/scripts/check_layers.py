#!/usr/bin/env python3
"""Fails on an include that reaches into a folder which the including folder may not use, and on a model that includes
another feature's model without declaring it as a neighbour in its folder's neighbours.txt."""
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
NEIGHBOURS = "neighbours.txt"


def includes(source):
    for number, line in enumerate(source.read_text().splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1)


def sources(folder):
    return sorted([*folder.rglob("*.h"), *folder.rglob("*.cpp")])


def violations(root):
    for layer, allowed in MAY_INCLUDE.items():
        folder = root / layer if layer == "devserver" else root / "src" / layer
        for source in sources(folder):
            for number, included in includes(source):
                target = included.split("/")[0]
                if target == ".." or target in LAYERS - allowed - {layer}:
                    yield f"{source.relative_to(root)}:{number}: {layer} may not include {included}"


def declared_neighbours(folder, features):
    """The features named in the folder's declaration: one a line, `#` starting a comment."""
    declaration = folder / NEIGHBOURS
    if not declaration.exists():
        return set(), []
    named, problems = set(), []
    for number, line in enumerate(declaration.read_text().splitlines(), 1):
        name = line.split("#")[0].strip()
        place = f"{declaration.relative_to(folder.parents[2])}:{number}"
        if not name:
            continue
        if name not in features:
            problems.append(f"{place}: there is no feature {name} under src/models/")
        elif name == folder.name or name in named:
            problems.append(f"{place}: {name} is named twice or is this feature itself")
        named.add(name)
    return named, problems


def undeclared_neighbours(root):
    """One failure for each feature that a model includes without declaring it, at the first such include."""
    models = root / "src" / "models"
    features = {folder.name for folder in models.iterdir() if folder.is_dir()}
    for feature in sorted(features):
        folder = models / feature
        neighbours, problems = declared_neighbours(folder, features)
        yield from problems
        reported = set()
        for source in sources(folder):
            for number, included in includes(source):
                steps = included.split("/")
                if len(steps) < 3 or steps[0] != "models" or steps[1] in neighbours | reported | {feature}:
                    continue
                reported.add(steps[1])
                yield (f"{source.relative_to(root)}:{number}: {feature} includes {included}, but {steps[1]} is not"
                       f" among its neighbours: to call it, add {steps[1]} to src/models/{feature}/{NEIGHBOURS}")


if __name__ == "__main__":
    ROOT = Path(__file__).resolve().parents[2]
    sys.exit("\n".join([*violations(ROOT), *undeclared_neighbours(ROOT)]) or None)
