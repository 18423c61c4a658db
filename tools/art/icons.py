"""The game-icons set: single paths in a square of 512 units."""
import difflib
import json
import re
from functools import cache
from pathlib import Path

ICON_SET = Path(__file__).resolve().parents[2] / "node_modules/@iconify-json/game-icons/icons.json"
SIZE = 512

NUMBER = r"[\s,]*(-?(?:\d+\.?\d*|\.\d+)(?:e-?\d+)?)"
FLAG = r"[\s,]*([01])"
OPERANDS = {command: re.compile(NUMBER * count) for command, count in zip("mlhvcsqt", (2, 2, 1, 1, 6, 4, 4, 2))}
OPERANDS["a"] = re.compile(NUMBER * 3 + FLAG * 2 + NUMBER * 2)


@cache
def _icon_set():
    return json.loads(ICON_SET.read_text())["icons"]


def names():
    return list(_icon_set())


def path_of(name):
    if name not in _icon_set():
        near = ", ".join(difflib.get_close_matches(str(name), _icon_set(), 6, 0.5))
        raise ValueError(f"there is no icon called {name} (there are: {near})")
    return re.search(r' d="([^"]+)"', _icon_set()[name]["body"])[1]


def _end_point(command, operands, x, y):
    origin_x, origin_y = (x, y) if command.islower() else (0, 0)
    if command in "hH":
        return origin_x + float(operands[0]), y
    if command in "vV":
        return x, origin_y + float(operands[0])
    return origin_x + float(operands[-2]), origin_y + float(operands[-1])


@cache
def contours_of(name):
    """The icon's closed contours, each a path of its own. Filled one by one, they cover its holes too."""
    contours, x, y, start = [], 0, 0, (0, 0)
    for command, text in re.findall(r"([a-df-zA-Z])([^a-df-zA-Z]*)", path_of(name)):
        if command in "zZ":
            x, y = start
            continue
        for index, step in enumerate(OPERANDS[command.lower()].finditer(text)):
            x, y = _end_point(command, step.groups(), x, y)
            if command in "mM" and index == 0:
                start = x, y
                rest = text[step.end():]
                contours.append(f"M{x:.2f} {y:.2f}" + (("l" if command == "m" else "L") + rest if rest else ""))
        if command not in "mM":
            contours[-1] += command + text
    return contours
