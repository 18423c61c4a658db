"""The challenge map: a chest on every fifth level of each order, and the stand-in's awards for the star total."""
from rewards import *

HARD = 1000


def build(tables):
    tables.run("campaign")
    for offset, first in (0, 28100), (HARD, 28400):
        levels = sorted(key for key, row in tables.rows("LevelInfoConfig").items()
                        if offset < key <= offset + 1000 and row.get("level_difficulty"))
        for place, level_id in enumerate(levels, 1):
            if place % 5:
                continue
            drop = give(tables, first + place // 5, {DIAMOND: 10 + place, GOLD: 500 * place, SCROLL: 2 + place // 10})
            tables.get("LevelInfoConfig", level_id)["chest_drop_id"] = drop
    for n, stars in enumerate([15, 30, 60, 90, 150, 240, 360, 480], 1):
        give(tables, 28900 + n, {DIAMOND: 20 * n, GOLD: 2000 * n, HERO_PIECE: n})
