"""The endless waves' supply gifts, whose targets the server names and whose drops are here."""
from rewards import *


def build(tables):
    for n, waves in enumerate([10, 30, 60, 100, 150], 1):
        give(tables, 27300 + n, {GOLD: 200 * waves, RUNE_DUST: waves // 2, HERO_PIECE: n})
