#!/usr/bin/env python3
"""Fails on an include that reaches into a folder which the including folder may not use, on one inside the battle that
reaches up a floor, on a screen's include of the battle past its window, and on a model that includes another feature's model without declaring it as a neighbour in its
folder's neighbours.txt."""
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
# The battle's own floors, from the bottom. A folder of src/battle may include its own floor and those under it.
BATTLE_FLOORS = [
    ("vocabulary", {"core", "stage"}),  # defines, events, random, geometry, the field's shapes, the observer
    ("units", {"unit", "physics"}),  # the fighters and the ground they move on
    ("effects", {"buff", "skill", "projectile", "deck", "skill_families.h"}),  # buffs, the skill base, projectiles, decks
    ("behaviour", {"skills", "ai", "record", "script"}),  # skill families, robots, records, scripts
    ("match", {"match"}),  # engine, registry, mode rules
]
BATTLE_FLOOR = {folder: number for number, (_, folders) in enumerate(BATTLE_FLOORS) for folder in folders}
# All that screens and the toolkit may include of the battle: the read-only view and its parts, the observers (the
# scripts' host is theirs), the door, the avoidance's playground for a developer's scene, and the definitions: the
# battle's vocabulary and a card's own data, which the card screens also show outside any battle.
BATTLE_WINDOW = {
    "battle/match/battle_view.h",
    "battle/match/battle_view_parts.h",
    "battle/core/battle_observer.h",
    "battle/core/avoidance_playground.h",
    "battle/script/script_host.h",
    "battle/match/player_input.h",
    "battle/core/battle_define.h",
    "battle/core/display_define.h",
    "battle/core/battle_fwd.h",
    "battle/core/battle_events.h",
    "battle/core/trig.h",
    "battle/core/angles.h",
    "battle/stage/tile_coords.h",
    "battle/stage/vector_math.h",
    "battle/unit/unit_data.h",
    "battle/unit/property.h",
    "battle/unit/progression.h",
    "battle/unit/unit_record.h",
    "battle/deck/npc_deck_data.h",
    "battle/record/record_data.h",
}
SCREEN_LAYERS = ("ui", "views")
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


def battle_floor_violations(root):
    battle = root / "src" / "battle"
    for source in sources(battle):
        name = source.relative_to(battle).as_posix()
        own = name.split("/")[0]
        if own not in BATTLE_FLOOR:
            yield f"{source.relative_to(root)}:1: battle/{own} has no floor in check_layers.py's BATTLE_FLOORS"
            continue
        for number, included in includes(source):
            steps = included.split("/")
            if steps[0] != "battle" or len(steps) < 2:
                continue
            target = steps[1]
            if target not in BATTLE_FLOOR:
                yield f"{source.relative_to(root)}:{number}: {included} lies in no floor of the battle"
            elif BATTLE_FLOOR[target] > BATTLE_FLOOR[own]:
                floor, above = BATTLE_FLOORS[BATTLE_FLOOR[own]][0], BATTLE_FLOORS[BATTLE_FLOOR[target]][0]
                yield f"{source.relative_to(root)}:{number}: battle/{own} ({floor}) may not include {included} ({above})"


def battle_window_violations(root):
    for layer in SCREEN_LAYERS:
        for source in sources(root / "src" / layer):
            for number, included in includes(source):
                if not included.startswith("battle/") or included in BATTLE_WINDOW:
                    continue
                yield (f"{source.relative_to(root)}:{number}: {layer} sees the battle through battle/match/battle_view.h"
                       f" and acts through battle/match/player_input.h, not {included}")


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
    """One failure for each feature that a model includes without declaring it, at the first such include, and one for
    each feature that it declares and includes nothing of."""
    models = root / "src" / "models"
    features = {folder.name for folder in models.iterdir() if folder.is_dir()}
    for feature in sorted(features):
        folder = models / feature
        neighbours, problems = declared_neighbours(folder, features)
        yield from problems
        reported, called = set(), set()
        for source in sources(folder):
            for number, included in includes(source):
                steps = included.split("/")
                if len(steps) >= 3 and steps[0] == "models":
                    called.add(steps[1])
                if len(steps) < 3 or steps[0] != "models" or steps[1] in neighbours | reported | {feature}:
                    continue
                reported.add(steps[1])
                yield (f"{source.relative_to(root)}:{number}: {feature} includes {included}, but {steps[1]} is not"
                       f" among its neighbours: to call it, add {steps[1]} to src/models/{feature}/{NEIGHBOURS}")
        for unused in sorted((neighbours & features) - called - {feature}):
            yield (f"src/models/{feature}/{NEIGHBOURS}: {feature} names {unused} but includes none of its models:"
                   f" strike it")


if __name__ == "__main__":
    ROOT = Path(__file__).resolve().parents[2]
    problems = [*violations(ROOT), *battle_floor_violations(ROOT), *battle_window_violations(ROOT),
                *undeclared_neighbours(ROOT)]
    sys.exit("\n".join(problems) or None)
