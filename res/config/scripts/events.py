"""The rewards of the lord carnival's entries and exchanges, and of the festivals' tasks, which the game server sends
with its rows."""
from collection import lords
from rewards import *

CARNIVAL_LOGIN, CARNIVAL_TASK, CARNIVAL_TODAY, CARNIVAL_CYCLE, CARNIVAL_EXCHANGE = 34000, 34100, 34200, 34300, 34400
FESTIVAL_LOGIN, FESTIVAL_RECHARGE, FESTIVAL_EXCHANGE = 35000, 35100, 35200
CARNIVAL_LORD = 515  # Chieftain Dorga, whose unit the stand-in's carnival puts on show


def add_carnival(tables):
    for day in range(1, 8):
        give(tables, CARNIVAL_LOGIN + day, {MEDAL: 10 * day, GOLD: 5000 * day, LORD_PIECE: day})
    for n in range(1, 9):
        give(tables, CARNIVAL_TASK + n, {MEDAL: 20 + 10 * n, LORD_TOME: 2 * n})
    for n in range(1, 5):
        give(tables, CARNIVAL_TODAY + n, {MEDAL: 10 * n, RATIONS: n})
    for n in range(1, 7):
        give(tables, CARNIVAL_CYCLE + n, {MEDAL: 30 * n, DIAMOND: 20 * n, LORD_PIECE: 2 * n})
    # The last exchange brings the lord whom the carnival shows off.
    lord = next(card for card in lords(tables) if card.id == CARNIVAL_LORD).whole
    for n, reward in enumerate([{LORD_PIECE: 5}, {LORD_TOME: 10}, {SUMMON: 1}, {DIAMOND: 100}, {STAR_TICKET: 1},
                                {lord: 1, LORD_TOME: 30, SUMMON: 2, DIAMOND: 200, GOLD: 100000, ESSENCE: 20}], 1):
        give(tables, CARNIVAL_EXCHANGE + n, reward)


def add_festivals(tables):
    for day in range(1, 8):
        give(tables, FESTIVAL_LOGIN + day, {DIAMOND: 20 * day, GOLD: 10000 * day})
    for n in range(1, 7):
        give(tables, FESTIVAL_RECHARGE + n, {SUMMON: n, HERO_PIECE: 10 * n, GOLD: 20000 * n})
    for n in range(1, 7):
        give(tables, FESTIVAL_EXCHANGE + n, {nth_reward(n): 5 * n})


def nth_reward(n):
    return [SUMMON, STAR_TICKET, HERO_PIECE, LORD_PIECE, DIAMOND, PUB_TICKET][n - 1]


def build(tables):
    add_carnival(tables)
    add_festivals(tables)
